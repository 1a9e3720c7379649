#pragma once

#include <string>
#include <vector>

// An in-memory table of string fields, each with a size in characters, that a printout fills before
// it prints and reads by field name. A record is appended, filled and posted; the last record is the
// current one. A value longer than its field is cut at the field's size.
class TPrintDataSet
{
public:
    struct Field
    {
        std::string name;
        int size;
    };

    TPrintDataSet(std::string nameP, std::vector<Field> fieldsP);

    const std::string& getName() const { return m_name; }
    const std::vector<Field>& getFields() const { return m_fields; }
    int recordCount() const { return static_cast<int>(m_records.size()); }

    // Drops every record, also one being filled.
    void emptyDataSet();
    // Starts a new record with every field empty; it becomes the current one when it is posted.
    void append();
    // Sets a field of the record being filled; an unknown field or no record being filled is logged
    // and changes nothing.
    void setField(const std::string& fieldP, const std::string& valueP);
    // Adds the record being filled to the table.
    void post();

    // A field of the record being filled, else of the current record; empty when there is none.
    std::string getField(const std::string& fieldP) const;

private:
    int indexOf(const std::string& fieldP) const;

    std::string m_name;
    std::vector<Field> m_fields;
    std::vector<std::vector<std::string>> m_records;
    std::vector<std::string> m_editing;
    bool m_inEdit = false;
};
