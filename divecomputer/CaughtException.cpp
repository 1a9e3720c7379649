/*
 * Rethrows the exception being handled so that typed handlers can sort it, because a catch (...)
 * has no object to ask.
 */
#include "divecomputer/CaughtException.h"

#include "toolkit/DebugTrace.h"

#include <exception>

namespace Halvex {

void logCaughtException(const std::string& whileP)
{
    try {
        // With no exception being handled, this rethrow ends the program through std::terminate.
        throw;
    } catch (const std::exception& e) {
        DebugTrace() << whileP << " threw: " << e.what() << "\n";
    } catch (...) {
        DebugTrace() << whileP << " threw an exception that is no std::exception\n";
    }
}

} // namespace Halvex
