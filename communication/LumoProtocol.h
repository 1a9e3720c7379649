#pragma once

#include "communication/IChannel.h"
#include "communication/TRangeMgr.h"

#include <cstdint>
#include <vector>

namespace Halvex::Communication {

// The link protocol of the older dive computers: checksummed command frames, memory read in blocks
// of 27 bytes and written in chunks of up to 27, a write-enable command, sleep, and the packet stream
// in which the computer sends its dive profiles. A mirror of the computer's memory makes each byte
// cross the slow line at most once; nothing forgets it while the protocol lives.
template <class T>
class TLumoProtocol
{
public:
    static constexpr unsigned BLOCK = 27;
    static constexpr unsigned REPLY_BUFFER = 39;
    static constexpr unsigned PACKET_DATA = 32;
    static constexpr T KEY = 0xA5;

    enum Command : T
    {
        ReadBlock = 0x05,
        WriteBlock = 0x06,
        WriteEnable = 0x07,
        FirstProfile = 0x08,
        NextProfile = 0x09,
        Sleep = 0x0B
    };

    // Why a profile stream ended without a profile.
    enum Status : int
    {
        StatusNone = 0,
        RequestNotSent = 1,
        WrongCommand = 2, // a packet did not start with the command byte
        NoLength = 3,     // the length byte did not come
        BadLength = 4,    // a length above 32, or more bytes than it announced
        Incomplete = 5,   // a packet stayed incomplete
        BadCheck = 6,     // check byte wrong
        NoPacket = 7,     // nothing came at all
        DoesNotFit = 8    // more data than the destination holds
    };

    // The channel is not owned.
    TLumoProtocol(IChannel& channelP, unsigned memorySizeP, unsigned attemptsP);

    // Through the mirror: only the blocks it does not hold are read.
    bool readFrom(T* destP, unsigned addressP, unsigned sizeP);
    // Writes the computer's memory and the mirror; chunks before a failure stay written.
    bool writeTo(unsigned addressP, const T* sourceP, unsigned sizeP);
    bool sleep();

    // A profile, as many bytes as it has (0 at the end of the log, or with the cause in statusP).
    // The stream is never written past capacityP.
    unsigned readFirstProfile(T* destP, unsigned capacityP, int& statusP);
    unsigned readNextProfile(T* destP, unsigned capacityP, int& statusP);

    // The addresses the mirror holds.
    const TRangeMgr<unsigned int>& held() const { return m_held; }

private:
    // One request: the frame's last byte becomes its check byte; the reply's header (with its check
    // byte) is headerP bytes, dataP of which go to the destination.
    bool exchange(T* frameP, unsigned frameSizeP, unsigned headerP, T* destP, unsigned dataP);
    bool transaction(T* frameP, unsigned frameSizeP, unsigned headerP, T* destP, unsigned dataP);
    bool ensureWriteEnabled();
    bool readBlock(T* destP, unsigned addressP, unsigned countP);
    bool writeBlock(unsigned addressP, const T* sourceP, unsigned countP);
    unsigned readProfilePackets(T commandP, T* destP, unsigned capacityP, int& statusP);

    IChannel& m_channel;
    unsigned m_memorySize;
    std::vector<T> m_mirror;
    TRangeMgr<unsigned int> m_held;
    unsigned m_attempts;
    bool m_writeEnabled = false;
};

extern template class TLumoProtocol<unsigned char>;
using LumoProtocol = TLumoProtocol<unsigned char>;

} // namespace Halvex::Communication
