#pragma once

#include "import/ui/TfraImport.h"
#include "testsupport/logbook/LogbookFixture.h"

#include <QStringList>
#include <QTreeWidgetItem>

#include <cstdint>
#include <string>
#include <vector>

// The logbooks the import page is tried on, and what its tree shows of them.
namespace PageLogbook {

namespace Fixture = Halvex::Diving::Fixture;
using Halvex::Diving::DbDateTime;

struct Dive
{
    int id;
    std::string name;
    std::int64_t start; // seconds since 1970
};

// A logbook of user 0 (the one a planner started without an argument offers) with these dives, and of
// another user, in the logbook program's tables; user 0 is the first row of ITEMS.
inline std::vector<Fixture::Table> logbook(const std::vector<Dive>& divesP)
{
    using Halvex::Diving::DbValue;
    Fixture::Table items = Fixture::items();
    Fixture::Table samples = Fixture::trackpoints();
    items.rows = {{0, 0, "Bob"}, {5, 0, "Anna"}};
    for (const Dive& dive : divesP) {
        items.rows.push_back(
            {dive.id, 33, dive.name, 0, DbValue(DbDateTime{dive.start}), "Triona", 4, 20, 10});
        samples.rows.push_back({dive.id, 60, 12.5});
        samples.rows.push_back({dive.id, 1200, 0.0});
    }
    return {items, samples, Fixture::gasChanges()};
}

inline void writeLogbook(const std::string& pathP, const std::vector<Dive>& divesP)
{
    Fixture::write(pathP, logbook(divesP));
}

inline const std::vector<Dive> DIVES{
    {102, "Cave", 1714642200}, {101, "Wreck", 1714557600}, {103, "Reef", 1709280000}};

inline QStringList texts(const QTreeWidgetItem* itemP)
{
    QStringList result;
    for (int i = 0; i < itemP->childCount(); ++i) {
        result << itemP->child(i)->text(TfraImport::dxColumnName);
    }
    return result;
}

} // namespace PageLogbook
