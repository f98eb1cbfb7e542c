/*
 * Parses UTF-8 text that comes from outside the program into a juce::XmlElement tree with expat,
 * refusing anything unexpected instead of repairing it. parse checks the bytes as strict UTF-8,
 * then drives a TreeBuilder through expat callbacks. The builder keeps a stack of open elements,
 * each with its pending children, and links them when the element closes. Processing instructions,
 * doctype declarations, attribute names starting with base64:, too many attributes and nesting
 * deeper than the limit all stop the parser and yield null. Text that is only whitespace between
 * elements is dropped.
 */
#include "OutsideXml.h"

#include "StrictUtf8.h"

#include <expat.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace OutsideXml
{
namespace
{
struct ParserDeleter
{
    void operator() (XML_Parser parser) const noexcept { XML_ParserFree (parser); }
};

using ParserPtr = std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserDeleter>;

juce::String fromUtf8 (const char* text, size_t length)
{
    return juce::String::fromUTF8 (text, (int) length);
}

// Collects expat's events into a tree. Children are gathered per open element and linked when it
// closes, as prepending is the one constant-time way to add a child to a juce::XmlElement.
class TreeBuilder
{
public:
    TreeBuilder (XML_Parser p, int depthLimit) : parser (p), maxDepth (depthLimit) {}

    // Returns null whenever any callback refused, even if a complete root was already built.
    std::unique_ptr<juce::XmlElement> takeRoot() { return refused ? nullptr : std::move (root); }

    static void XMLCALL onStart (void* self, const XML_Char* name, const XML_Char** attributes)
    {
        static_cast<TreeBuilder*> (self)->guarded ([&] (TreeBuilder& b) { b.start (name, attributes); });
    }

    static void XMLCALL onEnd (void* self, const XML_Char*)
    {
        static_cast<TreeBuilder*> (self)->guarded ([] (TreeBuilder& b) { b.end(); });
    }

    static void XMLCALL onText (void* self, const XML_Char* characters, int length)
    {
        // Text inside a CDATA section goes to its own buffer. expat can deliver one run of text in
        // several pieces, which are appended until they are flushed.
        static_cast<TreeBuilder*> (self)->guarded ([&] (TreeBuilder& b) {
            (b.inCdata ? b.cdata : b.text).append (characters, (size_t) length);
        });
    }

    static void XMLCALL onCdataStart (void* self)
    {
        static_cast<TreeBuilder*> (self)->guarded ([] (TreeBuilder& b) {
            // Pending text is flushed first, so the section's content becomes a separate child,
            // kept verbatim with its whitespace.
            b.flushText();
            b.inCdata = true;
            b.cdata.clear();
        });
    }

    static void XMLCALL onCdataEnd (void* self)
    {
        static_cast<TreeBuilder*> (self)->guarded ([] (TreeBuilder& b) {
            b.inCdata = false;
            b.addChild (std::unique_ptr<juce::XmlElement> (juce::XmlElement::createTextElement (fromUtf8 (b.cdata.data(), b.cdata.size()))));
        });
    }

    static void XMLCALL onProcessingInstruction (void* self, const XML_Char*, const XML_Char*)
    {
        static_cast<TreeBuilder*> (self)->refuse();
    }

    static void XMLCALL onDoctype (void* self, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        static_cast<TreeBuilder*> (self)->refuse();
    }

private:
    struct OpenElement
    {
        std::unique_ptr<juce::XmlElement> element;
        std::vector<std::unique_ptr<juce::XmlElement>> children;
    };

    // No exception may unwind through expat's C frames.
    template <typename Handler>
    void guarded (Handler&& handler) noexcept
    {
        try
        {
            // After a refusal, any callbacks still delivered do nothing.
            if (! refused)
                handler (*this);
        }
        catch (...)
        {
            refuse();
        }
    }

    void refuse() noexcept
    {
        refused = true;
        // XML_FALSE aborts the parse rather than suspending it, so XML_Parse reports an error and
        // parse returns null.
        XML_StopParser (parser, XML_FALSE);
    }

    void start (const XML_Char* name, const XML_Char** attributes)
    {
        flushText();

        // For example, with maxDepth 2 the root and one child open normally, but a grandchild
        // finds two open elements and the parse is refused.
        if ((int) open.size() >= maxDepth)
            return refuse();

        auto element = std::make_unique<juce::XmlElement> (fromUtf8 (name, std::strlen (name)));

        for (int i = 0; attributes[i] != nullptr; i += 2)
        {
            const auto attributeName = fromUtf8 (attributes[i], std::strlen (attributes[i]));

            // i / 2 counts the attributes already read, so exactly maxAttributesPerElement
            // attributes are allowed and one more refuses the parse.
            if (i / 2 >= maxAttributesPerElement || attributeName.startsWith ("base64:"))
                return refuse();

            // expat has already refused repeated names, which setAttribute would merge.
            element->setAttribute (juce::Identifier (attributeName),
                                   fromUtf8 (attributes[i + 1], std::strlen (attributes[i + 1])));
        }

        open.push_back ({ std::move (element), {} });
    }

    void end()
    {
        flushText();
        auto closed = std::move (open.back());
        open.pop_back();

        // Children were appended in document order, so prepending them from last to first leaves
        // them in document order.
        for (auto child = closed.children.rbegin(); child != closed.children.rend(); ++child)
            closed.element->prependChildElement (child->release());

        // The element whose close empties the stack becomes the root.
        if (open.empty())
            root = std::move (closed.element);
        else
            open.back().children.push_back (std::move (closed.element));
    }

    void addChild (std::unique_ptr<juce::XmlElement> child)
    {
        // Content with no open element to hold it is dropped.
        if (! open.empty())
            open.back().children.push_back (std::move (child));
    }

    void flushText()
    {
        if (text.empty())
            return;

        auto content = fromUtf8 (text.data(), text.size());
        text.clear();

        // Whitespace-only text is dropped, but text with any other character is kept whole,
        // whitespace included.
        if (content.containsNonWhitespaceChars())
            addChild (std::unique_ptr<juce::XmlElement> (juce::XmlElement::createTextElement (content)));
    }

    XML_Parser parser;
    int maxDepth;
    std::vector<OpenElement> open;
    std::unique_ptr<juce::XmlElement> root;
    std::string text, cdata;
    bool inCdata = false;
    bool refused = false;
};
} // namespace

std::unique_ptr<juce::XmlElement> parse (const char* text, size_t length, int maxDepth)
{
    // Null text, a length too big for expat's int parameter, or bytes that are not strict UTF-8
    // all fail before a parser is created.
    if (text == nullptr || length > (size_t) INT_MAX || ! StrictUtf8::isValid (text, length))
        return {};

    // The declared encoding is overridden: our files are UTF-8, whatever they claim.
    const ParserPtr parser (XML_ParserCreate ("UTF-8"));

    if (parser == nullptr)
        return {};

    TreeBuilder builder (parser.get(), maxDepth);
    XML_SetUserData (parser.get(), &builder);
    XML_SetElementHandler (parser.get(), &TreeBuilder::onStart, &TreeBuilder::onEnd);
    XML_SetCharacterDataHandler (parser.get(), &TreeBuilder::onText);
    XML_SetCdataSectionHandler (parser.get(), &TreeBuilder::onCdataStart, &TreeBuilder::onCdataEnd);
    XML_SetProcessingInstructionHandler (parser.get(), &TreeBuilder::onProcessingInstruction);
    XML_SetStartDoctypeDeclHandler (parser.get(), &TreeBuilder::onDoctype);

    // The whole input goes through one final call. Both a syntax error and a refusal make the
    // status non-OK.
    if (XML_Parse (parser.get(), text, (int) length, XML_TRUE) != XML_STATUS_OK)
        return {};

    return builder.takeRoot();
}
} // namespace OutsideXml
