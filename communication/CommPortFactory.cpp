/*
 * Makes a new PosixCommPort at each call and hands its ownership over.
 */
#include "communication/CommPortFactory.h"

#include "communication/PosixCommPort.h"

namespace Halvex::Communication {

std::unique_ptr<CommPortAbs> CommPortFactory::create() const
{
    return std::make_unique<PosixCommPort>();
}

} // namespace Halvex::Communication
