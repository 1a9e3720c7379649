#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <cstdint>

// The machine's physical memory and how much of it is in use, from the kernel's /proc/meminfo.
struct MemoryStatus
{
    std::uint64_t totalBytes = 0;
    int loadPercent = 0; // the share of physical memory not available to new programs

    // From the text of /proc/meminfo; zeros when it has no total.
    static MemoryStatus parse(const QByteArray& meminfoP);
    static MemoryStatus read();

    // The total in kilobytes with the locale's thousands separators, and " KB".
    static QString formatTotal(std::uint64_t bytesP, const QLocale& localeP);
    // The load as "45 %".
    static QString formatLoad(int percentP);
};
