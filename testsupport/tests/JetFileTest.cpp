/*
 * Builds small database files with JetFile and holds them against what the mdbtools programs
 * print, so the writer is judged by a reader that shares none of its code. A test adds tables,
 * then rows, writes the file into a temporary folder, and passes its path through run(), or
 * through schema() for the table definitions, to compare the text exactly. The last test needs no
 * file on disk: it checks that tables and rows outside the format's limits are refused with
 * std::invalid_argument. The mdbtools commands must be installed and found by the shell.
 */
#include "testsupport/JetFile.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

using Halvex::TestSupport::JetFile;
using Halvex::TestSupport::TempDir;

namespace {

using Type = JetFile::Type;
using Value = JetFile::Value;

// What an mdbtools command prints, in the C locale (dates as mm/dd/yy).
std::string run(const std::string& commandP)
{
    // Error output is merged into the result, so a command that fails shows its message in the
    // failed comparison; its exit status is not looked at. The pointer's deleter closes the pipe
    // on every way out.
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("LC_ALL=C " + commandP + " 2>&1").c_str(), "r"),
                                                     pclose);
    // Null means that the pipe or its process could not be made. A command the shell cannot find
    // still gives a pipe, and is noticed only by its output.
    if (!pipe) {
        throw std::runtime_error("cannot run " + commandP);
    }
    std::string output;
    char buffer[4096];
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) {
        // The buffer has no terminating zero, so exactly the bytes read are appended.
        output.append(buffer, count);
    }
    return output;
}

// The part of mdb-schema's output after its comment header.
std::string schema(const std::string& pathP)
{
    const std::string output = run("mdb-schema '" + pathP + "'");
    const std::size_t create = output.find("CREATE TABLE");
    // Without any CREATE TABLE the whole output is returned, so that a failed comparison shows
    // what the command said.
    return create == std::string::npos ? output : output.substr(create);
}

// Every column type, nulls in every kind of column, a text beyond ASCII, and enough rows for several
// pages.
JetFile sampleFile()
{
    JetFile file;
    file.addTable("Divers", {{"Id", Type::LONG},
                             {"Level", Type::SHORT},
                             {"Name", Type::TEXT},
                             {"Weight", Type::DOUBLE},
                             {"Certified", Type::DATE_TIME},
                             {"Remark", Type::TEXT},
                             {"Deepest", Type::NUMERIC}});
    // 1714557600 seconds since 1970 is 2024-05-01 10:00:00 UTC, which the export must print as
    // 05/01/24 10:00:00.
    file.addRow("Divers", {std::int64_t{1}, std::int64_t{-3}, std::string("Bob"), 78.25,
                           std::int64_t{1714557600}, std::string("likes wrecks"), 39.75});
    // The smallest 32-bit integer, with explicit nulls between values that are present.
    file.addRow("Divers", {std::int64_t{-2147483648}, Value(), std::string("Jörg Ødegård"), Value(), Value(),
                           Value(), -123456789012.34});
    // Five values for seven columns: the two left out at the end read as null. The zeros are
    // values and must not turn into nulls: the date 0 exports as 01/01/70 00:00:00.
    file.addRow("Divers", {std::int64_t{3}, std::int64_t{32767}, std::string(""), 0.0, std::int64_t{0}});
    file.addTable("Samples", {{"LogID", Type::LONG}, {"Seconds", Type::LONG}, {"Depth", Type::DOUBLE}});
    // The values follow from the row number, so any row can be foretold: the last, i = 399, is 3,
    // 3990, 199.5.
    for (int i = 0; i < 400; ++i) {
        file.addRow("Samples", {std::int64_t{i % 4}, std::int64_t{10 * i}, 0.5 * i});
    }
    return file;
}

} // namespace

// Each file the writer makes is checked by mdbtools' own commands: version, tables, schema and rows.
TEST(JetFile, ReadByTheMdbtoolsCommands)
{
    const TempDir folder;
    const std::string path = folder.file("divers.mdb");
    sampleFile().write(path);

    EXPECT_EQ(run("mdb-ver '" + path + "'"), "JET4\n");
    EXPECT_EQ(run("mdb-tables -1 '" + path + "'"), "Divers\nSamples\n");
    // With -S the system tables are listed too, here the catalog MSysObjects.
    EXPECT_EQ(run("mdb-tables -S -1 '" + path + "'"), "MSysObjects\nDivers\nSamples\n");
    EXPECT_EQ(schema(path), "CREATE TABLE [Divers]\n"
                            " (\n"
                            "\t[Id]\t\t\tLong Integer, \n"
                            "\t[Level]\t\t\tInteger, \n"
                            "\t[Name]\t\t\tText (255), \n"
                            "\t[Weight]\t\t\tDouble, \n"
                            "\t[Certified]\t\t\tDateTime, \n"
                            "\t[Remark]\t\t\tText (255), \n"
                            "\t[Deepest]\t\t\tNumeric (18, 2)\n"
                            ");\n"
                            "\n"
                            "CREATE TABLE [Samples]\n"
                            " (\n"
                            "\t[LogID]\t\t\tLong Integer, \n"
                            "\t[Seconds]\t\t\tLong Integer, \n"
                            "\t[Depth]\t\t\tDouble\n"
                            ");\n"
                            "\n"
                            "\n");
    EXPECT_EQ(run("mdb-export '" + path + "' Divers"),
              "Id,Level,Name,Weight,Certified,Remark,Deepest\n"
              "1,-3,\"Bob\",78.25,\"05/01/24 10:00:00\",\"likes wrecks\",39.75\n"
              "-2147483648,,\"Jörg Ødegård\",,,,-123456789012.34\n"
              "3,32767,,0,\"01/01/70 00:00:00\",,\n");
    EXPECT_EQ(run("mdb-count '" + path + "' Samples"), "400\n");
    const std::string samples = run("mdb-export '" + path + "' Samples");
    // The heading and the first three rows are 20 + 6 + 9 + 7 = 42 characters.
    EXPECT_EQ(samples.substr(0, 42), "LogID,Seconds,Depth\n0,0,0\n1,10,0.5\n2,20,1\n");
    // The last row added; the line break in front ties the match to the start of a line.
    EXPECT_NE(samples.find("\n3,3990,199.5\n"), std::string::npos);
    EXPECT_EQ(sampleFile().bytes().size() % JetFile::PAGE_SIZE, 0u);
}

// A table whose last column was deleted: the rows stored before keep it, and mdbtools reads them all
// with the columns the table has now, as it reads those added since.
TEST(JetFile, LastColumnDeletedWithTheRowsStoredBefore)
{
    const TempDir folder;
    const std::string path = folder.file("deleted.mdb");
    // A double has a fixed size and a text a variable one, and the format stores the two kinds in
    // different parts of a row, so each is deleted once.
    for (const Type deleted : {Type::DOUBLE, Type::TEXT}) {
        JetFile file;
        file.addTable("Dives", {{"Id", Type::LONG}, {"Name", Type::TEXT}, {"Gone", deleted}});
        file.addRow("Dives", {std::int64_t{1}, std::string("Wreck"),
                              deleted == Type::TEXT ? Value(std::string("old")) : Value(4.5)});
        // Leaves out Name as well as the column to be deleted, so its Name must still export as
        // empty.
        file.addRow("Dives", {std::int64_t{2}});
        file.deleteLastColumn("Dives");
        file.addRow("Dives", {std::int64_t{3}, std::string("Reef")});
        file.write(path);
        EXPECT_EQ(schema(path), "CREATE TABLE [Dives]\n"
                                " (\n"
                                "\t[Id]\t\t\tLong Integer, \n"
                                "\t[Name]\t\t\tText (255)\n"
                                ");\n"
                                "\n"
                                "\n");
        EXPECT_EQ(run("mdb-export '" + path + "' Dives"), "Id,Name\n1,\"Wreck\"\n2,\n3,\"Reef\"\n");
    }
    JetFile file;
    file.addTable("One", {{"Id", Type::LONG}});
    // A table's only column cannot be deleted, nor one of a table that does not exist.
    EXPECT_THROW(file.deleteLastColumn("One"), std::invalid_argument);
    EXPECT_THROW(file.deleteLastColumn("Other"), std::invalid_argument);
}

TEST(JetFile, RefusesWhatItCannotWrite)
{
    JetFile file;
    EXPECT_THROW(file.addTable("", {{"Id", Type::LONG}}), std::invalid_argument);
    EXPECT_THROW(file.addTable("Empty", {}), std::invalid_argument);
    file.addTable(
        "T",
        {{"Short", Type::SHORT}, {"Text", Type::TEXT}, {"When", Type::DATE_TIME}, {"Number", Type::NUMERIC}});
    // Each row is wrong in one place only, and stops there or pads with nulls before it. The
    // decimals hold 18 digits, two of them after the point, which leaves 16 before it; 1e17 has
    // 18.
    const struct
    {
        const char* name;
        std::vector<Value> row;
    } cases[] = {
        {"too many values", {Value(), Value(), Value(), Value(), Value()}},
        {"short out of range", {std::int64_t{32768}}},
        {"number for a text", {Value(), std::int64_t{1}}},
        {"text of 256", {Value(), std::string(256, 'x')}},
        {"double for a date", {Value(), Value(), 1.5}},
        {"text for a number", {std::string("1")}},
        {"decimal of 19 digits", {Value(), Value(), Value(), 1e17}},
        {"decimal not a number", {Value(), Value(), Value(), std::nan("")}},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(file.addRow("T", c.row), std::invalid_argument) << c.name;
    }
    EXPECT_THROW(file.addRow("Other", {}), std::invalid_argument);
    // Values at or near the limits are taken: the smallest 16-bit integer, 255 characters, and a
    // decimal with 16 digits before the point. The table is found as "t" although it was added as
    // "T", and the refused rows before have not made it unusable.
    file.addRow("t", {std::int64_t{-32768}, std::string(255, 'x'), Value(), -9.9e15});
}
