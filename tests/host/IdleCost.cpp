#include "IdleCost.h"

#include "HostedPlugin.h"
#include "PrepareForPlayback.h"

#include <dlfcn.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace juce
{
// One step of the Linux event loop (juce_linux_Messaging.cpp). Told not to return while nothing is
// pending, it sleeps until the message queue or the X connection has something.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
// Longer than the 3 s a JUCE window keeps its back buffer, and draws frames, after a paint.
constexpr int idleSettleMs = 4000;
constexpr int idleWindowMs = 5000;
constexpr int openCloseRounds = 20;

using Clock = std::chrono::steady_clock;

double millisecondsSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

// The host's message loop as a DAW's interface thread runs it: asleep until something arrives.
// runDispatchLoopUntil looks for messages every millisecond, a thousand wake-ups a second of its
// own that would drown what the plug-in costs.
void runHostMessageLoopUntil (const std::function<bool()>& done, int timeoutMs)
{
    // Wakes the loop when the time is up. The loop owns it, so none is left pending when the loop
    // returns early.
    struct Deadline final : juce::Timer
    {
        bool passed = false;
        void timerCallback() override { passed = true; stopTimer(); }
    } deadline;

    deadline.startTimer (timeoutMs);

    while (! done() && ! deadline.passed)
        juce::dispatchNextMessageOnSystemQueue (false);
}

void runHostMessageLoop (int milliseconds)
{
    runHostMessageLoopUntil ([] { return false; }, milliseconds);
}

//==============================================================================
// Context switches, voluntary and involuntary, as the kernel counts them: each is a wake-up.
struct ThreadSample
{
    std::string name;
    long long switches = 0;
};

using ThreadSamples = std::map<int, ThreadSample>; // by thread id

long long contextSwitchesOf (const std::filesystem::path& task)
{
    std::ifstream status (task / "status");
    long long switches = 0;

    for (std::string line; std::getline (status, line);)
        if (line.rfind ("voluntary_ctxt_switches:", 0) == 0 || line.rfind ("nonvoluntary_ctxt_switches:", 0) == 0)
            switches += std::stoll (line.substr (line.find (':') + 1));

    return switches;
}

ThreadSamples sampleThreads()
{
    ThreadSamples samples;

    for (const auto& task : std::filesystem::directory_iterator ("/proc/self/task"))
    {
        std::ifstream comm (task.path() / "comm");
        ThreadSample sample;
        std::getline (comm, sample.name);
        sample.switches = contextSwitchesOf (task.path());
        samples[std::stoi (task.path().filename().string())] = sample;
    }

    return samples;
}

// The whole process, threads that ended included.
struct ProcessSample
{
    Clock::time_point at;
    double cpuSeconds = 0.0;
    long long switches = 0;
};

ProcessSample sampleProcess()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    const auto seconds = [] (timeval t) { return (double) t.tv_sec + (double) t.tv_usec * 1.0e-6; };
    return { Clock::now(), seconds (usage.ru_utime) + seconds (usage.ru_stime), usage.ru_nvcsw + usage.ru_nivcsw };
}

std::string loadAverage()
{
    std::ifstream file ("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

//==============================================================================
void printThreadRates (const ThreadSamples& before, const ThreadSamples& after,
                       const std::set<int>& hostThreads, double seconds)
{
    for (const auto& [tid, sample] : after)
    {
        const auto earlier = before.find (tid);
        const auto started = earlier == before.end();
        const auto switches = sample.switches - (started ? 0 : earlier->second.switches);

        std::printf ("  %7d  %-8s %-16s %9.1f%s\n", tid, hostThreads.count (tid) != 0 ? "host" : "plug-in",
                     sample.name.c_str(), (double) switches / seconds, started ? "  (started meanwhile)" : "");
    }

    for (const auto& [tid, sample] : before)
        if (after.count (tid) == 0)
            std::printf ("  %7d  %-8s %-16s     ended meanwhile\n", tid,
                         hostThreads.count (tid) != 0 ? "host" : "plug-in", sample.name.c_str());
}

// Lets the state settle, then counts over a fixed window while the host's loop runs.
void measureState (const char* title, const std::set<int>& hostThreads)
{
    runHostMessageLoop (idleSettleMs);

    const auto threadsBefore = sampleThreads();
    const auto processBefore = sampleProcess();
    runHostMessageLoop (idleWindowMs);
    const auto threadsAfter = sampleThreads();
    const auto processAfter = sampleProcess();

    const auto seconds = std::chrono::duration<double> (processAfter.at - processBefore.at).count();
    std::printf ("\n%s  (%.2f s, load %s)\n", title, seconds, loadAverage().c_str());
    std::printf ("  %7s  %-8s %-16s %9s\n", "tid", "from", "thread", "wakeups/s");
    printThreadRates (threadsBefore, threadsAfter, hostThreads, seconds);
    std::printf ("  %7s  %-8s %-16s %9.1f   CPU %.2f %% of one core\n", "", "process", "total",
                 (double) (processAfter.switches - processBefore.switches) / seconds,
                 100.0 * (processAfter.cpuSeconds - processBefore.cpuSeconds) / seconds);
    std::fflush (stdout);
}

//==============================================================================
std::unique_ptr<juce::AudioProcessorEditor> openEditor (juce::AudioPluginInstance& plugin)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());

    if (editor != nullptr)
    {
        editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
        editor->setVisible (true);
    }

    return editor;
}

// Unmaps the host's top-level window over an X connection of its own, as a window manager would,
// so neither JUCE copy is asked. libX11 is reached through dlopen, as JUCE does.
bool unmapBehindJucesBack (juce::Component& topLevel)
{
    auto* peer = topLevel.getPeer();
    auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL);

    if (peer == nullptr || x11 == nullptr)
        return false;

    auto* openDisplay  = reinterpret_cast<void* (*) (const char*)> (dlsym (x11, "XOpenDisplay"));
    auto* unmapWindow  = reinterpret_cast<int (*) (void*, unsigned long)> (dlsym (x11, "XUnmapWindow"));
    auto* sync         = reinterpret_cast<int (*) (void*, int)> (dlsym (x11, "XSync"));
    auto* closeDisplay = reinterpret_cast<int (*) (void*)> (dlsym (x11, "XCloseDisplay"));
    auto* display = openDisplay != nullptr ? openDisplay (nullptr) : nullptr;

    if (display == nullptr || unmapWindow == nullptr || sync == nullptr || closeDisplay == nullptr)
        return false;

    unmapWindow (display, (unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle());
    sync (display, 0);
    closeDisplay (display);
    return true;
}

//==============================================================================
double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    return values[values.size() / 2];
}

void printSpread (const char* what, const std::vector<double>& milliseconds)
{
    std::printf ("  %-6s median %7.2f ms   min %7.2f   max %7.2f\n", what, median (milliseconds),
                 *std::min_element (milliseconds.begin(), milliseconds.end()),
                 *std::max_element (milliseconds.begin(), milliseconds.end()));
}

// Opened: created, on the desktop and showing at the size it settled at before. Closed: deleted.
void measureOpeningAndClosing (juce::AudioPluginInstance& plugin, juce::Rectangle<int> settledBounds)
{
    std::vector<double> openMs, closeMs;

    for (int round = 0; round < openCloseRounds; ++round)
    {
        const auto opening = Clock::now();
        auto editor = openEditor (plugin);

        if (editor == nullptr)
            return;

        runHostMessageLoopUntil ([&editor, settledBounds]
                                 { return editor->isShowing() && editor->getLocalBounds() == settledBounds; }, 5000);
        openMs.push_back (millisecondsSince (opening));

        const auto closing = Clock::now();
        editor.reset();
        closeMs.push_back (millisecondsSince (closing));
        runHostMessageLoop (50);
    }

    std::printf ("\nopening and closing the window, %d rounds  (load %s)\n", openCloseRounds, loadAverage().c_str());
    printSpread ("open", openMs);
    printSpread ("close", closeMs);
}

std::set<int> threadIds (const ThreadSamples& samples)
{
    std::set<int> ids;

    for (const auto& entry : samples)
        ids.insert (entry.first);

    return ids;
}
} // namespace

int measureIdleCost (const juce::File& bundle)
{
    std::printf ("%s\nwake-ups: voluntary + involuntary context switches; 'plug-in': a thread started after "
                 "the plug-in was loaded\n(names longer than 15 characters are refused by the kernel: such a "
                 "thread keeps the program's name)\n", bundle.getFullPathName().toRawUTF8());

    // The host's own timer thread starts here, so that it counts as the host's.
    runHostMessageLoop (idleSettleMs);
    const auto hostThreads = threadIds (sampleThreads());
    measureState ("(a) no instance", hostThreads);

    auto plugin = HostedPlugin::loadFrom (bundle);

    if (plugin == nullptr || ! plugin->hasEditor())
    {
        std::fprintf (stderr, "cannot load %s with its editor\n", bundle.getFullPathName().toRawUTF8());
        return 1;
    }

    prepareForPlayback (*plugin, 48000.0, 512, 2);
    measureState ("(b) one idle instance, window never opened", hostThreads);

    auto editor = openEditor (*plugin);

    if (editor == nullptr)
        return 1;

    measureState ("(c) window open and idle", hostThreads);
    const auto settledBounds = editor->getLocalBounds();

    editor->setVisible (false);
    measureState ("(d) window hidden by the host (setVisible (false))", hostThreads);

    editor->setVisible (true);
    runHostMessageLoop (idleSettleMs);

    if (! unmapBehindJucesBack (*editor))
        return 1;

    measureState ("(e) window unmapped behind JUCE's back (XUnmapWindow)", hostThreads);
    editor.reset();

    measureOpeningAndClosing (*plugin, settledBounds);
    plugin->releaseResources();
    return 0;
}
