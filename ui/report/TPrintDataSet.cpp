/*
 * Keeps records as rows of strings whose positions match m_fields, so indexOf turns a field name
 * into the slot to read or write. append() opens a separate row, setField() fills it and post()
 * moves it into the table.
 */
#include "ui/report/TPrintDataSet.h"

#include "toolkit/ErrorLog.h"

namespace {

// The first sizeP characters of a UTF-8 text; a character is never cut in two.
std::string cutToCharacters(const std::string& textP, int sizeP)
{
    int characters = 0;
    for (std::size_t i = 0; i < textP.size(); ++i) {
        // UTF-8 continuation bytes have the top bits 10, so only the other bytes count as
        // characters. With size 2, "aäb" is cut at byte 3, where the third character starts,
        // leaving "aä".
        const bool startsCharacter = (static_cast<unsigned char>(textP[i]) & 0xC0) != 0x80;
        if (startsCharacter && characters++ == sizeP) {
            return textP.substr(0, i);
        }
    }
    return textP;
}

} // namespace

TPrintDataSet::TPrintDataSet(std::string nameP, std::vector<Field> fieldsP)
    : m_name(std::move(nameP)), m_fields(std::move(fieldsP))
{}

void TPrintDataSet::emptyDataSet()
{
    m_records.clear();
    m_editing.clear();
    m_inEdit = false;
}

void TPrintDataSet::append()
{
    // Overwrites a row that was begun but not posted.
    m_editing.assign(m_fields.size(), std::string());
    m_inEdit = true;
}

void TPrintDataSet::setField(const std::string& fieldP, const std::string& valueP)
{
    const int index = indexOf(fieldP);
    if (!VERIFY(m_inEdit && index >= 0)) {
        return;
    }
    m_editing[static_cast<std::size_t>(index)] =
        cutToCharacters(valueP, m_fields[static_cast<std::size_t>(index)].size);
}

void TPrintDataSet::post()
{
    if (!VERIFY(m_inEdit)) {
        return;
    }
    m_records.push_back(std::move(m_editing));
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    m_editing.clear();
    m_inEdit = false;
}

std::string TPrintDataSet::getField(const std::string& fieldP) const
{
    const int index = indexOf(fieldP);
    if (index < 0) {
        return std::string();
    }
    // The open row hides the posted ones, even where its field is still empty.
    if (m_inEdit) {
        return m_editing[static_cast<std::size_t>(index)];
    }
    return m_records.empty() ? std::string() : m_records.back()[static_cast<std::size_t>(index)];
}

int TPrintDataSet::indexOf(const std::string& fieldP) const
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].name == fieldP) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
