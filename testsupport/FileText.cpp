/*
 * Reads through stream iterators; a stream that failed to open ends at once, giving an empty
 * string.
 */
#include "testsupport/FileText.h"

#include <fstream>
#include <iterator>

namespace Halvex::TestSupport {

std::string readFile(const std::string& pathP)
{
    std::ifstream in(pathP, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace Halvex::TestSupport
