#include "toolkit/ResourceStrings.h"

#include "toolkit/DebugTrace.h"
#include "toolkit/EnglishStrings.h"
#include "toolkit/ErrorLog.h"

#include <algorithm>
#include <climits>
#include <mutex>

namespace Halvex::SwToolkit {

namespace {

std::mutex g_languageLock;
std::map<int, std::string> g_language;

// The digits between "{" and the next "}" as an index, saturating at INT_MAX; -1 unless there is a
// closing brace with at least one digit and nothing else before it.
int parseIndex(const std::string& formatP, std::size_t openP)
{
    const std::size_t close = formatP.find('}', openP + 1);
    if (close == std::string::npos || close == openP + 1) {
        return -1;
    }
    long long index = 0;
    for (std::size_t i = openP + 1; i < close; ++i) {
        const char c = formatP[i];
        if (c < '0' || c > '9') {
            return -1;
        }
        index = std::min<long long>(index * 10 + (c - '0'), INT_MAX);
    }
    return static_cast<int>(index);
}

// From the brace to the first "}" after it, inclusive; without one, to the first newline; without
// that, to the end.
std::string placeholderText(const std::string& formatP, std::size_t openP)
{
    std::size_t end = formatP.find('}', openP + 1);
    if (end != std::string::npos) {
        return formatP.substr(openP, end - openP + 1);
    }
    end = formatP.find('\n', openP + 1);
    return formatP.substr(openP, end == std::string::npos ? std::string::npos : end - openP);
}

} // namespace

std::string loadString(int idP)
{
    {
        std::lock_guard lock(g_languageLock);
        const auto translated = g_language.find(idP);
        if (translated != g_language.end()) {
            return translated->second;
        }
    }
    const auto& english = englishStrings();
    const auto text = english.find(idP);
    return text == english.end() ? std::string() : std::string(text->second);
}

void setLanguageStrings(std::map<int, std::string> stringsP)
{
    std::lock_guard lock(g_languageLock);
    g_language = std::move(stringsP);
}

std::string formatString(const std::string& formatP, const std::vector<std::string>& paramsP)
{
    // Named as the log line of a bad placeholder names it.
    const std::vector<std::string>& params = paramsP;
    std::string result;
    result.reserve(formatP.size());
    std::size_t i = 0;
    while (i < formatP.size()) {
        const char c = formatP[i];
        if (c == '\\') {
            if (i + 1 < formatP.size()) {
                result += formatP[i + 1];
                i += 2;
            } else {
                result += c;
                ++i;
            }
            continue;
        }
        if (c != '{') {
            result += c;
            ++i;
            continue;
        }
        const int index = parseIndex(formatP, i);
        if (VERIFY(index >= 0 && (unsigned)index < params.size())) {
            result += params[index];
            i = formatP.find('}', i) + 1;
            continue;
        }
        DebugTrace trace;
        trace << "Invalid place holder \"" << placeholderText(formatP, i) << '"';
        if (index >= 0) {
            trace << ", index " << index << " out of bounds";
        }
        trace << "\n";
        result += c;
        ++i;
    }
    return result;
}

} // namespace Halvex::SwToolkit
