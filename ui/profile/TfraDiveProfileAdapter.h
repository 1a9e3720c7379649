#pragma once

#include "facades/IDiveProfileFacade.h"
#include "toolkit/PropertyAccess.h"
#include "toolkit/TBooleanEditAdapter.h"
#include "toolkit/TBooleanModelAdapter.h"
#include "toolkit/TTextModelAdapter.h"
#include "toolkit/ViewAdapterBase.h"
#include "ui/QtPropertyAccess.h"
#include "ui/profile/TfraDiveProfile.h"

#include <QLabel>

#include <string>

namespace Halvex::Adapters {

template <>
struct PropertyAccess<TfraDiveProfile, ViewModeProperty>
{
    static bool get(TfraDiveProfile& c) { return c.getViewMode(); }
    static void set(TfraDiveProfile& c, bool v) { c.setViewMode(v); }
};

template <>
struct PropertyAccess<TfraDiveProfile, BackupEnabledProperty>
{
    static void set(TfraDiveProfile& c, bool v) { c.setBackupEnabled(v); }
};

} // namespace Halvex::Adapters

// Binds the profile table's header to the dive profile facade: the view shown to the lost-deco switch
// (the header's edit, committed at once), the backup profile's label to whether the dive has lost
// gases, and its hint to their names.
class TfraDiveProfileAdapter : public Halvex::Adapters::ViewAdapterBase
{
public:
    TfraDiveProfileAdapter(TfraDiveProfile& frameP, Halvex::Diving::IDiveProfileFacade& facadeP);

    Halvex::ModelToolkit::IValueModel<Halvex::Diving::IDiveProfileFacade::Rows>& getProfile()
    {
        return m_profile;
    }
    std::string getLostGasesText() const;

private:
    Halvex::Adapters::TBooleanEditAdapter<TfraDiveProfile, Halvex::Adapters::ViewModeProperty> m_viewMode;
    Halvex::Adapters::TBooleanModelAdapter<TfraDiveProfile, Halvex::Adapters::BackupEnabledProperty>
        m_backupEnabled;
    Halvex::Adapters::TTextModelAdapter<QLabel, Halvex::Adapters::HintProperty> m_lostGasesHint;
    Halvex::ModelToolkit::IValueModel<Halvex::Diving::IDiveProfileFacade::Rows>& m_profile;
    Halvex::ModelToolkit::ITextModel& m_lostGasesText;
};
