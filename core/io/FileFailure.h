#pragma once

namespace Halvex::Diving {

// Why one of the planner's files could not be read or written, in the terms the user is told; the error
// log keeps the details.
enum class FileFailure
{
    NONE,
    // Reading.
    MISSING,
    UNREADABLE,
    TOO_LARGE,
    NO_MEMORY,
    // Not well-formed XML, nested too deep, or not the kind of file that was asked for.
    MALFORMED,
    // Writing.
    NO_PERMISSION,
    DISK_FULL,
    BROKEN_LINK,
    LINK_LOOP,
    NOT_WRITTEN
};

} // namespace Halvex::Diving
