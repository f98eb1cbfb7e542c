#include "HostedPlugin.h"
#include "IdleCost.h"
#include "TestMain.h"

#include <cstring>

// `KorvaHostTest --measure-idle-cost [KORVA.vst3]` measures instead of testing (the built bundle by default).
int main (int argc, char** argv)
{
    if (argc > 1 && std::strcmp (argv[1], "--measure-idle-cost") == 0)
        return runInKorvaTestSetting ([&]
        {
            return measureIdleCost (argc > 2 ? juce::File::getCurrentWorkingDirectory().getChildFile (argv[2])
                                             : HostedPlugin::bundle());
        });

    return runKorvaTests (argc, argv);
}
