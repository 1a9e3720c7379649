#pragma once

#include "communication/IChannel.h"
#include "communication/TRangeMgr.h"
#include "toolkit/IObserver.h"

#include <cstdint>
#include <vector>

namespace Halvex::Communication {

// The request/response packet protocol of the newer dive computers. A frame is the command, the
// payload length (16 bits, high byte first), the payload and an XOR checksum; every request is
// answered by one frame that repeats the command. On top of the transaction: memory transfers with
// 16- or 32-bit device addresses, and raw data packets, which make the protocol a channel itself.
//
// Replies are bounded: a length past the frame, a short body or a wrong checksum fails the attempt,
// which is retried as a whole.
template <class T>
class TCspProtocol : public IChannel
{
public:
    static constexpr unsigned FRAME_SIZE = 512;
    static constexpr unsigned HEADER_SIZE = 3;
    // Largest payload of a request, and largest reply data a caller may ask for.
    static constexpr unsigned MAX_DATA = FRAME_SIZE - HEADER_SIZE - 1;
    // Largest payload length a reply may announce.
    static constexpr unsigned MAX_REPLY_LENGTH = FRAME_SIZE - HEADER_SIZE - 2;
    static constexpr unsigned DEFAULT_TIMEOUT = 1000;
    static constexpr unsigned MAX_PACKET = 255;

    enum Command : T
    {
        ReadMemory16 = 0x05,
        WriteMemory16 = 0x06,
        ReadMemory32 = 0x15,
        WriteMemory32 = 0x16,
        RawPacket = 0xF3
    };

    // The channel is not owned. Packets are capped at 255 bytes (the count byte); a retry count of 0
    // means one attempt.
    TCspProtocol(IChannel& channelP, unsigned packetSizeP, bool bigEndianAddressesP,
                 bool checksumExcludesHeaderP, unsigned retriesP);

    // Reply time-out of later exchanges; 0 restores the default.
    void setTimeout(unsigned millisecondsP);
    unsigned getTimeout() const { return m_timeout; }
    // Counts every failed attempt; the counter belongs to the caller.
    void setErrorCounter(std::uint32_t* counterP) { m_errorCounter = counterP; }
    // Percentages done of memory transfers that take more than one packet.
    void setReadProgressObserver(SwToolkit::IObserver<int>* observerP) { m_readProgress = observerP; }
    void setWriteProgressObserver(SwToolkit::IObserver<int>* observerP) { m_writeProgress = observerP; }

    // One transaction: sends the command with its payload and, when a reply buffer is given, copies the
    // first replyLengthP bytes of the reply's payload into it. False when every attempt failed or a
    // length is above MAX_DATA.
    bool command(T commandP, const T* payloadP, unsigned payloadLengthP, T* replyP = nullptr,
                 unsigned replyLengthP = 0);

    // Raw data packets: the channel face of the protocol.
    bool write(const unsigned char* dataP, unsigned lengthP) override { return sendPacket(dataP, lengthP); }
    unsigned read(unsigned char* destP, unsigned lengthP, unsigned timeoutMsP) override
    {
        return receivePacket(destP, lengthP, timeoutMsP);
    }
    bool isReady(const unsigned char*, unsigned) override { return true; }
    bool sendPacket(const T* dataP, unsigned lengthP);
    unsigned receivePacket(T* destP, unsigned lengthP, unsigned timeoutMsP);

    // Device memory, cut into packets and split at the 64 KiB boundary.
    virtual bool writeTo(unsigned addressP, const T* sourceP, unsigned sizeP);
    virtual bool readFrom(T* destP, unsigned addressP, unsigned sizeP);

protected:
    bool writeChunk(unsigned addressP, const T* dataP, unsigned sizeP);
    bool readChunk(T* destP, unsigned addressP, unsigned sizeP);
    unsigned readPacketSize() const { return m_readPacketSize; }
    unsigned writePacketSize() const { return m_writePacketSize; }
    static unsigned percentDone(unsigned totalP, unsigned remainingP);
    // Runs the step over the transfer packet by packet (offset, size) and reports the progress while
    // bytes remain; stops at the first failed step.
    template <class Step>
    bool inPackets(unsigned sizeP, unsigned packetP, SwToolkit::IObserver<int>* progressP, Step stepP);
    static void report(SwToolkit::IObserver<int>* observerP, unsigned totalP, unsigned remainingP);
    SwToolkit::IObserver<int>* readProgress() const { return m_readProgress; }
    SwToolkit::IObserver<int>* writeProgress() const { return m_writeProgress; }

private:
    // The payload stands at offset 3 of the frame; wanted bytes of the reply payload from offset skip
    // on go to dest.
    bool transaction(T (&frameP)[FRAME_SIZE], T commandP, unsigned lengthP, T* destP, unsigned wantedP,
                     unsigned skipP);
    bool exchange(const T (&frameP)[FRAME_SIZE], unsigned lengthP, T* destP, unsigned wantedP,
                  unsigned skipP);
    void drain();
    T checksum(const T* frameP, unsigned endP) const;
    // Writes the address bytes for the command width; returns their count.
    unsigned putAddress(T* outP, unsigned addressP, bool wideP) const;
    bool memoryTransaction(bool writeP, unsigned addressP, T* dataP, unsigned sizeP);

    IChannel& m_channel;
    unsigned m_readPacketSize;
    unsigned m_writePacketSize;
    bool m_bigEndianAddresses;
    unsigned m_checksumStart;
    unsigned m_retries;
    unsigned m_timeout = DEFAULT_TIMEOUT;
    std::uint32_t* m_errorCounter = nullptr;
    SwToolkit::IObserver<int>* m_readProgress = nullptr;
    SwToolkit::IObserver<int>* m_writeProgress = nullptr;
};

// Keeps an image of the first cacheSize bytes of device memory: a read asks the device only for the
// packet-aligned blocks it does not hold yet; a write goes to the device and then to the image.
template <class T>
class TCachingCspProtocol : public TCspProtocol<T>
{
public:
    TCachingCspProtocol(IChannel& channelP, unsigned cacheSizeP, unsigned packetSizeP,
                        bool bigEndianAddressesP, bool checksumExcludesHeaderP, unsigned retriesP);

    bool writeTo(unsigned addressP, const T* sourceP, unsigned sizeP) override;
    bool readFrom(T* destP, unsigned addressP, unsigned sizeP) override;

    // Forgets what the image holds, so that every later read asks the device again.
    void clearCache() { m_held.clear(); }
    unsigned getCacheSize() const { return m_cacheSize; }

private:
    unsigned m_cacheSize;
    std::vector<T> m_image;
    TRangeMgr<unsigned int> m_held;
};

extern template class TCspProtocol<unsigned char>;
extern template class TCachingCspProtocol<unsigned char>;
using CspProtocol = TCspProtocol<unsigned char>;
using CachingCspProtocol = TCachingCspProtocol<unsigned char>;

} // namespace Halvex::Communication
