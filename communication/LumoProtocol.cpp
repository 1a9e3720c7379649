/*
 * Turns memory reads, memory writes and profile downloads into frames that end in an XOR check
 * byte. Memory commands run through transaction(), which retries, down to exchange(), which sends
 * one frame and checks its reply. Reads are served from m_mirror, with m_held recording which
 * addresses are valid there; writes first need the write-enable command, remembered in
 * m_writeEnabled. Profile requests bypass the retries and the mirror and go straight to the
 * channel.
 */
#include "communication/LumoProtocol.h"

#include <algorithm>
#include <cstring>

namespace Halvex::Communication {

namespace {

constexpr unsigned FIRST_PACKET_WAIT = 2000;
constexpr unsigned NEXT_PACKET_WAIT = 750;
constexpr unsigned REST_WAIT = 500;

template <class T>
T xorOf(const T* bytesP, unsigned countP)
{
    T sum = 0;
    for (unsigned i = 0; i < countP; ++i) {
        sum ^= bytesP[i];
    }
    return sum;
}

} // namespace

// An attempt count of 0 becomes 1, since transaction() would otherwise fail without sending
// anything.
template <class T>
TLumoProtocol<T>::TLumoProtocol(IChannel& channelP, unsigned memorySizeP, unsigned attemptsP)
    : m_channel(channelP), m_memorySize(memorySizeP), m_mirror(memorySizeP, T(0)),
      m_attempts(attemptsP == 0 ? 1 : attemptsP)
{}

// The reply must start with the request's command byte and end with a valid check byte. A read of
// 27 bytes has headerP 5, so 32 bytes are expected: the data at index 4 to 30, the check at 31.
template <class T>
bool TLumoProtocol<T>::exchange(T* frameP, unsigned frameSizeP, unsigned headerP, T* destP, unsigned dataP)
{
    frameP[frameSizeP - 1] = xorOf(frameP, frameSizeP - 1);
    if (!m_channel.write(frameP, frameSizeP)) {
        return false;
    }
    T reply[REPLY_BUFFER];
    const unsigned size = headerP + dataP;
    // The time-out of 0 leaves the wait to the channel; LumoPort replaces it with 1000 ms.
    if (size > REPLY_BUFFER || m_channel.read(reply, size, 0) != size) {
        return false;
    }
    if (reply[0] != frameP[0] || xorOf(reply, size - 1) != reply[size - 1]) {
        return false;
    }
    if (destP && dataP > 0) {
        std::memcpy(destP, reply + headerP - 1, dataP);
    }
    return true;
}

template <class T>
bool TLumoProtocol<T>::transaction(T* frameP, unsigned frameSizeP, unsigned headerP, T* destP, unsigned dataP)
{
    for (unsigned attempt = 0; attempt < m_attempts; ++attempt) {
        if (exchange(frameP, frameSizeP, headerP, destP, dataP)) {
            return true;
        }
    }
    // After the last failed attempt the computer's state is uncertain, so the next write or sleep
    // sends the write-enable again.
    m_writeEnabled = false;
    return false;
}

template <class T>
bool TLumoProtocol<T>::ensureWriteEnabled()
{
    if (!m_writeEnabled) {
        T frame[3] = {WriteEnable, KEY, 0};
        m_writeEnabled = transaction(frame, 3, 3, nullptr, 0);
    }
    return m_writeEnabled;
}

template <class T>
bool TLumoProtocol<T>::readBlock(T* destP, unsigned addressP, unsigned countP)
{
    T frame[5] = {ReadBlock, static_cast<T>(addressP >> 8), static_cast<T>(addressP & 0xFF),
                  static_cast<T>(countP), 0};
    return transaction(frame, 5, 5, destP, countP);
}

// The size check comes first because the frame has room for 27 data bytes. The check byte that
// exchange() fills in lands right behind the data, at index countP + 4.
template <class T>
bool TLumoProtocol<T>::writeBlock(unsigned addressP, const T* sourceP, unsigned countP)
{
    if (countP > BLOCK || !ensureWriteEnabled()) {
        return false;
    }
    T frame[BLOCK + 5] = {WriteBlock, static_cast<T>(addressP >> 8), static_cast<T>(addressP & 0xFF),
                          static_cast<T>(countP)};
    std::memcpy(frame + 4, sourceP, countP);
    return transaction(frame, countP + 5, 5, nullptr, 0);
}

template <class T>
bool TLumoProtocol<T>::sleep()
{
    T frame[3] = {Sleep, KEY, 0};
    return ensureWriteEnabled() && transaction(frame, 3, 3, nullptr, 0);
}

template <class T>
bool TLumoProtocol<T>::readFrom(T* destP, unsigned addressP, unsigned sizeP)
{
    if (addressP >= m_memorySize || !destP) {
        return false;
    }
    // A request past the end of memory is shortened, not refused; addressP is already below
    // m_memorySize, so the subtraction cannot wrap.
    const unsigned size = std::min(sizeP, m_memorySize - addressP);
    if (size == 0) {
        return true;
    }
    // Whole blocks on multiples of 27, so that neighbouring fields come together.
    const bool read = fillMirror(
        m_held, addressP, size, BLOCK, m_memorySize,
        [&](unsigned startP) { return readBlock(m_mirror.data() + startP, startP, BLOCK); },
        [](unsigned, unsigned) {});
    if (!read) {
        return false;
    }
    std::memcpy(destP, m_mirror.data() + addressP, size);
    return true;
}

template <class T>
bool TLumoProtocol<T>::writeTo(unsigned addressP, const T* sourceP, unsigned sizeP)
{
    if (addressP >= m_memorySize || !sourceP || sizeP == 0 || !ensureWriteEnabled()) {
        return false;
    }
    const unsigned size = std::min(sizeP, m_memorySize - addressP);
    // 60 bytes go out as 27, 27 and 6. The mirror takes a chunk only once the computer has
    // acknowledged it.
    for (unsigned offset = 0; offset < size; offset += BLOCK) {
        const unsigned chunk = std::min(BLOCK, size - offset);
        const unsigned address = addressP + offset;
        if (!writeBlock(address, sourceP + offset, chunk)) {
            return false;
        }
        std::memcpy(m_mirror.data() + address, sourceP + offset, chunk);
        m_held.add(TRange<unsigned int>::ofSize(address, chunk));
    }
    return true;
}

template <class T>
unsigned TLumoProtocol<T>::readFirstProfile(T* destP, unsigned capacityP, int& statusP)
{
    return readProfilePackets(FirstProfile, destP, capacityP, statusP);
}

template <class T>
unsigned TLumoProtocol<T>::readNextProfile(T* destP, unsigned capacityP, int& statusP)
{
    return readProfilePackets(NextProfile, destP, capacityP, statusP);
}

// A packet is command, length, up to 32 data bytes and a check byte. One with fewer than 32 ends
// the profile: 70 bytes arrive as 32, 32 and 6. After full packets, silence ends it too. An error
// returns 0 even when earlier packets were already copied to destP.
template <class T>
unsigned TLumoProtocol<T>::readProfilePackets(T commandP, T* destP, unsigned capacityP, int& statusP)
{
    statusP = StatusNone;
    if (!destP) {
        return 0;
    }
    const T request[3] = {commandP, KEY, static_cast<T>(commandP ^ KEY)};
    if (!m_channel.write(request, 3)) {
        statusP = RequestNotSent;
        return 0;
    }
    constexpr unsigned PACKET = PACKET_DATA + 3;
    T packet[PACKET];
    unsigned total = 0;
    unsigned n = m_channel.read(packet, PACKET, FIRST_PACKET_WAIT);
    while (n > 0) {
        if (packet[0] != commandP) {
            statusP = WrongCommand;
            return 0;
        }
        if (n == 1) {
            if (m_channel.read(packet + 1, 1, REST_WAIT) == 0) {
                statusP = NoLength;
                return 0;
            }
            n = 2;
        }
        const unsigned length = packet[1];
        if (length > PACKET_DATA || n > length + 3) {
            statusP = BadLength;
            return 0;
        }
        while (n < length + 3) {
            const unsigned got = m_channel.read(packet + n, length + 3 - n, REST_WAIT);
            if (got == 0) {
                statusP = Incomplete;
                return 0;
            }
            n += got;
        }
        if (xorOf(packet, length + 2) != packet[length + 2]) {
            statusP = BadCheck;
            return 0;
        }
        // total stays within capacityP, so the subtraction cannot wrap.
        if (length > capacityP - total) {
            statusP = DoesNotFit;
            return 0;
        }
        std::memcpy(destP + total, packet + 2, length);
        total += length;
        // A first packet of length 0 ends here with 0 bytes and StatusNone, which is the end of
        // the log.
        if (length < PACKET_DATA) {
            return total;
        }
        n = m_channel.read(packet, PACKET, NEXT_PACKET_WAIT);
    }
    if (total == 0) {
        statusP = NoPacket;
    }
    return total;
}

// The member definitions are visible only here, so other files link against this instantiation.
template class TLumoProtocol<unsigned char>;

} // namespace Halvex::Communication
