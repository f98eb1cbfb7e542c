#pragma once

#include <atomic>

// Raises a depth counter for the lifetime of the scope: parameter changes made by the editor's own
// A/B operations are then not taken as user edits.
class InternalChangeScope
{
public:
    explicit InternalChangeScope (std::atomic<int>& depthToRaise) noexcept : depth (depthToRaise)   { ++depth; }
    ~InternalChangeScope()                                                                        { --depth; }

    InternalChangeScope (const InternalChangeScope&) = delete;
    InternalChangeScope& operator= (const InternalChangeScope&) = delete;

private:
    std::atomic<int>& depth;
};
