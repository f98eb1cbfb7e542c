/*
 * Decides whether the nesting of elements in raw XML text stays within a limit, using one forward
 * scan that counts start and end tags without building a tree. Comments, CDATA sections,
 * declarations, processing instructions and quoted attribute values are skipped, so a '<' or '>'
 * inside them changes no depth.
 */
#include "XmlNesting.h"

#include <algorithm>
#include <cstring>

namespace XmlNesting
{
namespace
{
bool startsWith (const char* p, const char* end, const char* prefix) noexcept
{
    for (; *prefix != 0; ++p, ++prefix)
        if (p == end || *p != *prefix)
            return false;

    return true;
}

// The position after the first occurrence of the terminator, or the end.
const char* skipPast (const char* p, const char* end, const char* terminator) noexcept
{
    for (; p < end; ++p)
        if (startsWith (p, end, terminator))
            return p + std::strlen (terminator);

    return end;
}

// A declaration such as a DOCTYPE ends at its balancing '>': its internal subset may hold '<' '>'.
const char* skipDeclaration (const char* p, const char* end) noexcept
{
    // open starts at 1 to count the '<' already consumed.
    for (int open = 1; p < end; ++p)
    {
        if (*p == '<')
            ++open;
        else if (*p == '>' && --open == 0)
            return p + 1;
    }

    return end;
}

// The rest of a start tag, whose quoted attribute values may hold '>' and "/>".
const char* skipStartTag (const char* p, const char* end, bool& selfClosing) noexcept
{
    char quote = 0;

    for (; p < end; ++p)
    {
        if (quote != 0)
        {
            if (*p == quote)
                quote = 0;
        }
        else if (*p == '"' || *p == '\'')
        {
            quote = *p;
        }
        else if (*p == '>')
        {
            selfClosing = p[-1] == '/';
            return p + 1;
        }
    }

    selfClosing = false;
    return end;
}
} // namespace

bool isWithinDepth (const char* text, size_t length, int limit) noexcept
{
    // The scan stops at the first NUL byte; nothing after it counts.
    const auto* end = std::find (text, text + length, '\0');
    int depth = 0;

    for (const auto* p = text; p < end;)
    {
        if (*p++ != '<')
            continue;

        // Comments and CDATA are tested before the bare "!", which would otherwise skip them as
        // declarations up to a balancing '>'.
        if (startsWith (p, end, "!--"))
            p = skipPast (p + 3, end, "-->");
        else if (startsWith (p, end, "![CDATA["))
            p = skipPast (p + 8, end, "]]>");
        else if (startsWith (p, end, "!"))
            p = skipDeclaration (p + 1, end);
        else if (startsWith (p, end, "?"))
            p = skipPast (p + 1, end, "?>");
        else if (startsWith (p, end, "/"))
        {
            // An unmatched end tag never takes depth below zero, so it cannot make room for deeper
            // nesting later.
            depth = std::max (0, depth - 1);
            p = skipPast (p + 1, end, ">");
        }
        else
        {
            // Depth is counted before the tag is known to self-close, so with limit 2,
            // "<a><b><c/>" fails at c.
            if (++depth > limit)
                return false;

            bool selfClosing = false;
            p = skipStartTag (p, end, selfClosing);

            if (selfClosing)
                --depth;
        }
    }

    return true;
}
} // namespace XmlNesting
