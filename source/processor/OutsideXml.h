#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Reads XML that came from outside the plug-in (preset files, host states and the slot states
// inside them) with expat into the juce::XmlElement tree the rest of the code works on, so JUCE's
// own parser never sees such bytes. On top of well-formedness it refuses what none of our files
// hold and what would make the tree unsafe to use: anything but strict UTF-8, a document type
// declaration (and with it every entity but the predefined and numeric ones), processing
// instructions, nesting deeper than the caller allows, and "base64:" attributes, which
// juce::ValueTree would decode into a block of whatever size they claim.
//
// The tree is the one JUCE's parser builds from the files we write: a run of text between tags
// (comments left out) is one text element and is dropped when it is only white space, and a CDATA
// section is a text element of its own.
namespace OutsideXml
{
inline constexpr int maxAttributesPerElement = 256;

std::unique_ptr<juce::XmlElement> parse (const char* text, size_t length, int maxDepth);
} // namespace OutsideXml
