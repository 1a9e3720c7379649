/*
 * Builds checksummed request frames, sends them over a channel and retries until a matching reply
 * comes or the attempts run out. A memory transfer is cut into packets by inPackets, a packet that
 * crosses the 64 KiB boundary is split, and memoryTransaction turns each piece into one command,
 * which transaction repeats and exchange carries out once. The caching class reuses these steps
 * and adds an image of device memory with a record of the ranges it holds.
 */
#include "communication/CspProtocol.h"

#include <algorithm>
#include <cstring>

namespace Halvex::Communication {

namespace {

constexpr unsigned WIDE_ADDRESSES = 0x10000;

} // namespace

template <class T>
TCspProtocol<T>::TCspProtocol(IChannel& channelP, unsigned packetSizeP, bool bigEndianAddressesP,
                              bool checksumExcludesHeaderP, unsigned retriesP)
    : m_channel(channelP), m_readPacketSize(std::min(packetSizeP, MAX_PACKET)),
      m_writePacketSize(std::min(packetSizeP, MAX_PACKET)), m_bigEndianAddresses(bigEndianAddressesP),
      m_checksumStart(checksumExcludesHeaderP ? HEADER_SIZE : 0), m_retries(retriesP == 0 ? 1 : retriesP)
{
    // A packet size of 0 would never move a transfer forward.
    if (m_readPacketSize == 0) {
        m_readPacketSize = m_writePacketSize = 1;
    }
}

template <class T>
void TCspProtocol<T>::setTimeout(unsigned millisecondsP)
{
    m_timeout = millisecondsP == 0 ? DEFAULT_TIMEOUT : millisecondsP;
}

// XOR of the bytes before endP, from offset 0 or, without the header, from offset 3. For 05 00 03
// 10 00 20 the sum is 0x36 with the header and 0x30 without it.
template <class T>
T TCspProtocol<T>::checksum(const T* frameP, unsigned endP) const
{
    T sum = 0;
    for (unsigned i = m_checksumStart; i < endP; ++i) {
        sum ^= frameP[i];
    }
    return sum;
}

template <class T>
void TCspProtocol<T>::drain()
{
    T discarded[FRAME_SIZE];
    // Late bytes of an earlier attempt would otherwise be taken for the header of the next reply.
    // A read that does not fill the buffer ends the loop.
    while (m_channel.read(discarded, FRAME_SIZE, 0) == FRAME_SIZE) {
    }
}

template <class T>
bool TCspProtocol<T>::exchange(const T (&frameP)[FRAME_SIZE], unsigned lengthP, T* destP, unsigned wantedP,
                               unsigned skipP)
{
    drain();
    if (!m_channel.write(frameP, lengthP + HEADER_SIZE + 1)) {
        return false;
    }
    T reply[FRAME_SIZE];
    // The header comes first because it tells how many bytes follow; a reply must repeat the
    // command sent.
    if (m_channel.read(reply, HEADER_SIZE, m_timeout) != HEADER_SIZE || reply[0] != frameP[0]) {
        return false;
    }
    const unsigned length = (unsigned(reply[1]) << 8) | reply[2];
    // Checked before the body is read into the fixed buffer: at the limit of 507, header, payload
    // and checksum take 511 of its 512 bytes.
    if (length > MAX_REPLY_LENGTH) {
        return false;
    }
    if (m_channel.read(reply + HEADER_SIZE, length + 1, m_timeout) != length + 1) {
        return false;
    }
    if (checksum(reply, HEADER_SIZE + length) != reply[HEADER_SIZE + length]) {
        return false;
    }
    if (destP && wantedP > 0) {
        // A longer payload is accepted and its surplus ignored; a shorter one would hand the
        // caller bytes that never arrived.
        if (length < skipP + wantedP) {
            return false;
        }
        std::memcpy(destP, reply + HEADER_SIZE + skipP, wantedP);
    }
    return true;
}

template <class T>
bool TCspProtocol<T>::transaction(T (&frameP)[FRAME_SIZE], T commandP, unsigned lengthP, T* destP,
                                  unsigned wantedP, unsigned skipP)
{
    frameP[0] = commandP;
    frameP[1] = static_cast<T>(lengthP >> 8);
    frameP[2] = static_cast<T>(lengthP & 0xFF);
    // Comes after the length bytes, since the sum may cover the header. A payload of 300 bytes,
    // 0x012C, has the length bytes 01 and 2C.
    frameP[HEADER_SIZE + lengthP] = checksum(frameP, HEADER_SIZE + lengthP);
    // The frame stays the same, so a retry repeats the whole request; a command may thus reach the
    // device more than once when only its reply was lost.
    for (unsigned attempt = 0; attempt < m_retries; ++attempt) {
        if (exchange(frameP, lengthP, destP, wantedP, skipP)) {
            return true;
        }
        if (m_errorCounter) {
            ++*m_errorCounter;
        }
    }
    return false;
}

template <class T>
bool TCspProtocol<T>::command(T commandP, const T* payloadP, unsigned payloadLengthP, T* replyP,
                              unsigned replyLengthP)
{
    if (payloadLengthP > MAX_DATA || replyLengthP > MAX_DATA || (payloadLengthP > 0 && !payloadP)) {
        return false;
    }
    T frame[FRAME_SIZE];
    if (payloadLengthP > 0) {
        std::memcpy(frame + HEADER_SIZE, payloadP, payloadLengthP);
    }
    return transaction(frame, commandP, payloadLengthP, replyP, replyLengthP, 0);
}

// Sends once and waits for no answer: true means only that the channel took the frame.
template <class T>
bool TCspProtocol<T>::sendPacket(const T* dataP, unsigned lengthP)
{
    if (!dataP || lengthP > MAX_DATA) {
        return false;
    }
    T frame[FRAME_SIZE];
    frame[0] = RawPacket;
    frame[1] = static_cast<T>(lengthP >> 8);
    frame[2] = static_cast<T>(lengthP & 0xFF);
    std::memcpy(frame + HEADER_SIZE, dataP, lengthP);
    frame[HEADER_SIZE + lengthP] = checksum(frame, HEADER_SIZE + lengthP);
    return m_channel.write(frame, lengthP + HEADER_SIZE + 1);
}

// The caller must know the payload length beforehand, as the whole frame is read in one call. The
// destination stays untouched unless the frame passes its checks.
template <class T>
unsigned TCspProtocol<T>::receivePacket(T* destP, unsigned lengthP, unsigned timeoutMsP)
{
    if (!destP || lengthP < 1 || lengthP > MAX_DATA) {
        return 0;
    }
    T frame[FRAME_SIZE];
    const unsigned frameLength = lengthP + HEADER_SIZE + 1;
    if (m_channel.read(frame, frameLength, timeoutMsP) != frameLength || frame[0] != RawPacket ||
        checksum(frame, HEADER_SIZE + lengthP) != frame[HEADER_SIZE + lengthP]) {
        return 0;
    }
    std::memcpy(destP, frame + HEADER_SIZE, lengthP);
    return lengthP;
}

// Without big-endian order, a 32-bit address goes as two words, high word first, each with its low
// byte first. Address 0x12345678 becomes 34 12 78 56, or 12 34 56 78 in big-endian order.
template <class T>
unsigned TCspProtocol<T>::putAddress(T* outP, unsigned addressP, bool wideP) const
{
    const T a0 = static_cast<T>(addressP & 0xFF);
    const T a1 = static_cast<T>((addressP >> 8) & 0xFF);
    const T a2 = static_cast<T>((addressP >> 16) & 0xFF);
    const T a3 = static_cast<T>((addressP >> 24) & 0xFF);
    if (!wideP) {
        outP[0] = m_bigEndianAddresses ? a1 : a0;
        outP[1] = m_bigEndianAddresses ? a0 : a1;
        return 2;
    }
    const T bigEndian[4] = {a3, a2, a1, a0};
    const T wordSwapped[4] = {a2, a3, a0, a1};
    std::memcpy(outP, m_bigEndianAddresses ? bigEndian : wordSwapped, 4);
    return 4;
}

template <class T>
bool TCspProtocol<T>::memoryTransaction(bool writeP, unsigned addressP, T* dataP, unsigned sizeP)
{
    if (sizeP > MAX_PACKET) {
        return false;
    }
    const bool wide = addressP >= WIDE_ADDRESSES;
    T frame[FRAME_SIZE];
    unsigned length = putAddress(frame + HEADER_SIZE, addressP, wide);
    frame[HEADER_SIZE + length++] = static_cast<T>(sizeP & 0xFF);
    // Address and count take 3 bytes, or 5 with a wide address. A read reply is expected to carry
    // as many before its data, and they are skipped.
    const unsigned skip = length;
    if (writeP) {
        std::memcpy(frame + HEADER_SIZE + length, dataP, sizeP);
        length += sizeP;
        return transaction(frame, wide ? WriteMemory32 : WriteMemory16, length, nullptr, 0, skip);
    }
    return transaction(frame, wide ? ReadMemory32 : ReadMemory16, length, dataP, sizeP, skip);
}

template <class T>
bool TCspProtocol<T>::writeChunk(unsigned addressP, const T* dataP, unsigned sizeP)
{
    T* data = const_cast<T*>(dataP); // a write only reads it
    // Tests the last byte's address, so a chunk that ends at 0xFFFF stays whole. Of 0x20 bytes at
    // 0xFFF0, 0x10 go with the 16-bit command and 0x10 with the 32-bit one.
    if (addressP < WIDE_ADDRESSES && sizeP > 0 && addressP + (sizeP - 1) >= WIDE_ADDRESSES) {
        const unsigned below = WIDE_ADDRESSES - addressP;
        const bool first = memoryTransaction(true, addressP, data, below);
        const bool second = memoryTransaction(true, WIDE_ADDRESSES, data + below, sizeP - below);
        return first && second;
    }
    return memoryTransaction(true, addressP, data, sizeP);
}

template <class T>
bool TCspProtocol<T>::readChunk(T* destP, unsigned addressP, unsigned sizeP)
{
    // Both halves are requested even if the first fails, so destP may be partly filled when this
    // returns false.
    if (addressP < WIDE_ADDRESSES && sizeP > 0 && addressP + (sizeP - 1) >= WIDE_ADDRESSES) {
        const unsigned below = WIDE_ADDRESSES - addressP;
        const bool first = memoryTransaction(false, addressP, destP, below);
        const bool second = memoryTransaction(false, WIDE_ADDRESSES, destP + below, sizeP - below);
        return first && second;
    }
    return memoryTransaction(false, addressP, destP, sizeP);
}

template <class T>
unsigned TCspProtocol<T>::percentDone(unsigned totalP, unsigned remainingP)
{
    if (totalP == 0) {
        return 0;
    }
    const std::uint64_t done = totalP - remainingP;
    // Rounds to the nearest percent by adding half the total: 2 of 3 bytes give 403 / 6 = 67. The
    // 64-bit type keeps done * 200 from overflowing in large transfers.
    return static_cast<unsigned>((done * 200 + totalP) / (2 * std::uint64_t(totalP)));
}

template <class T>
void TCspProtocol<T>::report(SwToolkit::IObserver<int>* observerP, unsigned totalP, unsigned remainingP)
{
    if (observerP) {
        observerP->notify(static_cast<int>(percentDone(totalP, remainingP)));
    }
}

// For 600 bytes in packets of 255 the steps get 255, 255 and 90 bytes, and the observer hears 43
// and 85. The last packet brings no report, and a size of 0 succeeds without a step.
template <class T>
template <class Step>
bool TCspProtocol<T>::inPackets(unsigned sizeP, unsigned packetP, SwToolkit::IObserver<int>* progressP,
                                Step stepP)
{
    unsigned offset = 0;
    while (offset < sizeP) {
        const unsigned chunk = std::min(packetP, sizeP - offset);
        if (!stepP(offset, chunk)) {
            return false;
        }
        offset += chunk;
        if (offset < sizeP) {
            report(progressP, sizeP, sizeP - offset);
        }
    }
    return true;
}

template <class T>
bool TCspProtocol<T>::writeTo(unsigned addressP, const T* sourceP, unsigned sizeP)
{
    return sourceP &&
           inPackets(sizeP, m_writePacketSize, m_writeProgress, [&](unsigned offsetP, unsigned chunkP) {
               return writeChunk(addressP + offsetP, sourceP + offsetP, chunkP);
           });
}

template <class T>
bool TCspProtocol<T>::readFrom(T* destP, unsigned addressP, unsigned sizeP)
{
    return destP &&
           inPackets(sizeP, m_readPacketSize, m_readProgress, [&](unsigned offsetP, unsigned chunkP) {
               return readChunk(destP + offsetP, addressP + offsetP, chunkP);
           });
}

// The zeros of the image are no device data: only ranges recorded in m_held count as known.
template <class T>
TCachingCspProtocol<T>::TCachingCspProtocol(IChannel& channelP, unsigned cacheSizeP, unsigned packetSizeP,
                                            bool bigEndianAddressesP, bool checksumExcludesHeaderP,
                                            unsigned retriesP)
    : TCspProtocol<T>(channelP, packetSizeP, bigEndianAddressesP, checksumExcludesHeaderP, retriesP),
      m_cacheSize(cacheSizeP), m_image(cacheSizeP, T(0))
{}

// The transfer is cut at the end of the cached area: with a cache of 1000 bytes, 20 bytes at 990
// become 10, and the result is still true.
template <class T>
bool TCachingCspProtocol<T>::writeTo(unsigned addressP, const T* sourceP, unsigned sizeP)
{
    if (addressP >= m_cacheSize || !sourceP) {
        return false;
    }
    // Write-through: a chunk goes into the image only when the device took it.
    return this->inPackets(std::min(sizeP, m_cacheSize - addressP), this->writePacketSize(),
                           this->writeProgress(), [&](unsigned offsetP, unsigned chunkP) {
                               const unsigned address = addressP + offsetP;
                               if (!this->writeChunk(address, sourceP + offsetP, chunkP)) {
                                   return false;
                               }
                               std::memcpy(m_image.data() + address, sourceP + offsetP, chunkP);
                               m_held.add(TRange<unsigned int>::ofSize(address, chunkP));
                               return true;
                           });
}

template <class T>
bool TCachingCspProtocol<T>::readFrom(T* destP, unsigned addressP, unsigned sizeP)
{
    if (addressP >= m_cacheSize || !destP) {
        return false;
    }
    const unsigned size = std::min(sizeP, m_cacheSize - addressP);
    if (size == 0) {
        return true;
    }
    // Whole packets, the last of them ending at the end of the image at the latest.
    const unsigned packet = std::min(this->readPacketSize(), m_cacheSize);
    // Reads a full packet straight to its own address in the image, so startP plus packet must
    // stay within m_cacheSize.
    const bool read = fillMirror(
        m_held, addressP, size, packet, m_cacheSize,
        [&](unsigned startP) { return this->readChunk(m_image.data() + startP, startP, packet); },
        [&](unsigned totalP, unsigned remainingP) {
            this->report(this->readProgress(), totalP, remainingP);
        });
    if (!read) {
        return false;
    }
    std::memcpy(destP, m_image.data() + addressP, size);
    return true;
}

// The template bodies stand in this source, so another element type needs its own instantiation
// here; the header's extern declarations rely on these.
template class TCspProtocol<unsigned char>;
template class TCachingCspProtocol<unsigned char>;

} // namespace Halvex::Communication
