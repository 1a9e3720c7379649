/*
 * Spaces each request from the previous answer and frames it with RTS; m_lastRead, set by read(),
 * tells write() how long to hold back. Waits go through sleep() or short read slices, so that a
 * set stop event cuts them short.
 */
#include "communication/GuardedPort.h"

#include <algorithm>
#include <thread>

namespace Halvex::Communication {

void GuardedPort::sleep(unsigned millisecondsP)
{
    if (m_stop) {
        m_stop->wait(millisecondsP);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(millisecondsP));
    }
}

bool GuardedPort::write(const unsigned char* dataP, unsigned lengthP)
{
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_lastRead);
    if (elapsed.count() < GUARD_TIME) {
        // With the last read 120 ms ago, 380 ms remain to wait.
        sleep(static_cast<unsigned>(GUARD_TIME - elapsed.count()));
    }
    // Checked after the wait, so a stop during the guard time sends nothing.
    if (stopped()) {
        return false;
    }
    m_port.setRts(true);
    const bool result = m_port.write(dataP, lengthP);
    sleep(rtsHoldTime(lengthP));
    m_port.setRts(false);
    return result;
}

unsigned GuardedPort::read(unsigned char* destP, unsigned lengthP, unsigned timeoutMsP)
{
    const unsigned timeout = readTimeout(timeoutMsP);
    unsigned n = 0;
    if (m_stop == nullptr) {
        n = m_port.read(destP, lengthP, timeout);
    } else {
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeout);
        while (!stopped()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            // A time-out of 120 ms becomes slices of 50, 50 and about 20; a negative rest becomes
            // 0 and still makes one last read.
            const auto slice = static_cast<unsigned>(std::clamp<long long>(left, 0, READ_SLICE));
            n += m_port.read(destP + n, lengthP - n, slice);
            if (n == lengthP || left <= READ_SLICE) {
                break;
            }
        }
    }
    m_lastRead = Clock::now();
    return n;
}

} // namespace Halvex::Communication
