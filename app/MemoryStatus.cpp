/*
 * Picks lines by name out of the kernel's memory text and turns them into a byte total and a load
 * percentage, which two further functions format for display. Parsing is separate from reading, so
 * it works on any text in that format. A file that cannot be opened gives the same zeros as a text
 * without a total.
 */
#include "app/MemoryStatus.h"

#include <QFile>
#include <QList>

namespace {

// The value in kilobytes of a line "Name:   1234 kB"; 0 when absent.
std::uint64_t kilobytes(const QByteArray& meminfoP, const QByteArray& nameP)
{
    for (const QByteArray& line : meminfoP.split('\n')) {
        // The colon makes the name match as a whole, not as the start of a longer one.
        if (line.startsWith(nameP + ':')) {
            const QList<QByteArray> fields = line.mid(nameP.size() + 1).simplified().split(' ');
            // A value that is not a number also gives 0, so callers cannot tell it from an absent
            // line.
            return fields.isEmpty() ? 0 : fields.first().toULongLong();
        }
    }
    return 0;
}

} // namespace

MemoryStatus MemoryStatus::parse(const QByteArray& meminfoP)
{
    MemoryStatus status;
    const std::uint64_t total = kilobytes(meminfoP, "MemTotal");
    // Leaving here also keeps the percentage below from dividing by zero.
    if (total == 0) {
        return status;
    }
    std::uint64_t available = kilobytes(meminfoP, "MemAvailable");
    if (available == 0) {
        available = kilobytes(meminfoP, "MemFree");
    }
    // Keeps the unsigned subtraction below from wrapping round.
    available = std::min(available, total);
    status.totalBytes = total * 1024;
    // With 8000 kB in total and 2000 kB available, 6000 * 100 / 8000 gives 75; fractions are cut
    // off.
    status.loadPercent = static_cast<int>((total - available) * 100 / total);
    return status;
}

MemoryStatus MemoryStatus::read()
{
    QFile file(QStringLiteral("/proc/meminfo"));
    return file.open(QIODevice::ReadOnly) ? parse(file.read(64 * 1024)) : MemoryStatus();
}

QString MemoryStatus::formatTotal(std::uint64_t bytesP, const QLocale& localeP)
{
    QLocale locale = localeP;
    // Groups the digits even when the locale passed in is set to leave the separators out.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(static_cast<qulonglong>(bytesP / 1024)) + QStringLiteral(" KB");
}

QString MemoryStatus::formatLoad(int percentP)
{
    return QString::number(percentP) + QStringLiteral(" %");
}
