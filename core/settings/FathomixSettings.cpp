#include "core/settings/FathomixSettings.h"

#include "core/io/AtomicFileWriter.h"
#include "core/io/XmlAttribute.h"
#include "core/io/XmlFileLoader.h"
#include "core/settings/DiveUnitManager.h"
#include "core/settings/SettingLimits.h"
#include "toolkit/ErrorLog.h"

#include <tinyxml.h>

#include <exception>
#include <sstream>
#include <utility>

namespace Halvex::Diving {

namespace {

const std::vector<std::string>& personalModeNames()
{
    static const std::vector<std::string> names{"P-2", "P-1", "P0", "P1", "P2"};
    return names;
}

const std::vector<std::string>& altitudeModeNames()
{
    static const std::vector<std::string> names{"A0", "A1", "A2"};
    return names;
}

using SettingLimits::Range;

// Reads a double given in the unit's display values and returns it in internal units.
double readConverted(const TiXmlElement* elementP, const char* nameP, const Range<double>& rangeP,
                     const ModelToolkit::IUnit& unitP)
{
    const double minimum = unitP.toBase(rangeP.min);
    const double maximum = unitP.toBase(rangeP.max);
    return readAttribute(elementP, nameP, unitP.toBase(rangeP.defaultValue), &minimum, &maximum);
}

template <class T>
T readInRange(const TiXmlElement* elementP, const char* nameP, const Range<T>& rangeP)
{
    return readAttribute(elementP, nameP, rangeP.defaultValue, &rangeP.min, &rangeP.max);
}

// The settings with a default per unit system, by their attribute names. The attribute "Chosen" lists
// those the user chose at the default of the unit system, separated by blanks. A file without it (as
// every file written before it) has none: a setting there that holds the default is a default.
struct ChosenName
{
    const char* name;
    bool ChosenSettings::*flag;
};
constexpr ChosenName CHOSEN_NAMES[] = {{"BottomSAC", &ChosenSettings::bottomSac},
                                       {"DecoSAC", &ChosenSettings::decoSac},
                                       {"MaxEND", &ChosenSettings::maxEnd},
                                       {"DescentRate", &ChosenSettings::descentRate}};

// Words that name no such setting are passed over.
ChosenSettings readChosen(const TiXmlElement* elementP)
{
    ChosenSettings chosen;
    std::istringstream words(readAttribute(elementP, "Chosen", std::string()));
    std::string word;
    while (words >> word) {
        for (const ChosenName& setting : CHOSEN_NAMES) {
            if (word == setting.name) {
                chosen.*setting.flag = true;
            }
        }
    }
    return chosen;
}

// Empty when none is chosen: the file is then written as it was before the attribute.
std::string chosenText(const ChosenSettings& chosenP)
{
    std::string text;
    for (const ChosenName& setting : CHOSEN_NAMES) {
        if (chosenP.*setting.flag) {
            text += (text.empty() ? "" : " ") + std::string(setting.name);
        }
    }
    return text;
}

} // namespace

const char* const FathomixSettings::DEFAULT_LOGBOOK_PASSWORD = "mervu";

FathomixSettings::FathomixSettings(std::string pathP)
    : m_path(std::move(pathP)),
      m_personalMode(personalModeNames(),
                     SettingLimits::PERSONAL_MODE.defaultValue - SettingLimits::PERSONAL_MODE.min),
      m_altitudeMode(altitudeModeNames(),
                     SettingLimits::ALTITUDE_MODE.defaultValue - SettingLimits::ALTITUDE_MODE.min)
{
    readFile();
}

// Runs at shutdown: whatever goes wrong is logged, and the program still ends normally.
FathomixSettings::~FathomixSettings()
{
    save(nullptr);
}

const std::vector<std::string>& FathomixSettings::getPersonalModeNames() const
{
    return personalModeNames();
}

const std::vector<std::string>& FathomixSettings::getAltitudeModeNames() const
{
    return altitudeModeNames();
}

void FathomixSettings::readFile()
{
    // The defaults and limits are display values of the file's unit system; this manager follows
    // m_unit and turns them into internal units.
    DiveUnitManager units(*this);
    const ModelToolkit::IUnit& flow = units.getVolumePerTimeUnit();
    const ModelToolkit::IUnit& length = units.getLengthUnit();
    const ModelToolkit::IUnit& speed = units.getSpeedUnit();
    const int metric = METRIC_SYSTEM;
    m_bottomSac.setValue(flow.toBase(SettingLimits::SAC[metric].defaultValue));
    m_decoSac.setValue(flow.toBase(SettingLimits::SAC[metric].defaultValue));
    m_maxEnd.setValue(length.toBase(SettingLimits::MAX_END[metric].defaultValue));
    m_lastDecoStop.setValue(SettingLimits::LAST_DECO_STOP.defaultValue);
    m_descentRate.setValue(speed.toBase(SettingLimits::DESCENT_RATE[metric].defaultValue));

    TiXmlDocument document;
    XmlFileLoader::Failure failure;
    if (!XmlFileLoader::load(m_path, document, XmlFileLoader::MAX_SETTINGS_BYTES, &failure)) {
        // A missing file is a first start; a broken one is said once, then replaced at shutdown.
        if (failure.kind != FileFailure::MISSING) {
            traceLine(("Settings file " + m_path + " not read, the defaults are used: " + failure.why + "\n")
                          .c_str());
        }
        m_firstStart = true;
        return;
    }

    TiXmlElement* root = document.RootElement();
    // The first child named Settings, only when that child is an element.
    const TiXmlElement* settings = TiXmlHandle(root).FirstChild("Settings").ToElement();

    m_unit.setValue(readAttribute(settings, "Unit", 0));
    // A unit system other than 1 takes the metric limits, as the unit manager shows metric units.
    const int system = shownUnitSystem(m_unit.getValue());
    m_bottomSac.setValue(readConverted(settings, "BottomSAC", SettingLimits::SAC[system], flow));
    m_decoSac.setValue(readConverted(settings, "DecoSAC", SettingLimits::SAC[system], flow));
    m_maxEnd.setValue(readConverted(settings, "MaxEND", SettingLimits::MAX_END[system], length));
    m_lastDecoStop.setValue(readInRange(settings, "LastDecoStop", SettingLimits::LAST_DECO_STOP));
    m_descentRate.setValue(
        readConverted(settings, "DescentRate", SettingLimits::DESCENT_RATE[system], speed));
    m_gasSwitchStop.setValue(readInRange(settings, "GasSwitchStop", SettingLimits::GAS_SWITCH_STOP));
    m_maxPpo2Bottom.setValue(readInRange(settings, "MaxPPO2Bottom", SettingLimits::MAX_PPO2_BOTTOM));
    m_maxPpo2Deco.setValue(readInRange(settings, "MaxPPO2Deco", SettingLimits::MAX_PPO2_DECO));
    m_gasReserveBottom.setValue(readInRange(settings, "GasReserveBottom", SettingLimits::GAS_RESERVE_BOTTOM));
    m_gasReserveDeco.setValue(readInRange(settings, "GasReserveDeco", SettingLimits::GAS_RESERVE_DECO));
    // A level outside the lists keeps the built selection; the selection model would take -1 as
    // "no selection".
    const int personalMode =
        readAttribute(settings, "PersonalMode", SettingLimits::PERSONAL_MODE.defaultValue);
    if (SettingLimits::PERSONAL_MODE.contains(personalMode)) {
        m_personalMode.setSelection(personalMode - SettingLimits::PERSONAL_MODE.min);
    }
    const int altitudeMode =
        readAttribute(settings, "AltitudeMode", SettingLimits::ALTITUDE_MODE.defaultValue);
    if (SettingLimits::ALTITUDE_MODE.contains(altitudeMode)) {
        m_altitudeMode.setSelection(altitudeMode - SettingLimits::ALTITUDE_MODE.min);
    }
    m_includesDescent.setValue(readAttribute(settings, "IncludesDescent", true));
    // An existing file without the flag is taken as a user who has seen the dialog.
    m_showAutomatically.setValue(readAttribute(settings, "ShowAutomatically", true));
    // The ascent rate between levels is fixed; the file cannot change it.
    m_ascentRate.setValue(SettingLimits::ASCENT_RATE);
    m_sampleRate.setValue(readAttribute(settings, "SampleRate", 1));
    m_chosen = readChosen(settings);

    std::vector<Cylinder> cylinders;
    if (root != nullptr) {
        for (const TiXmlElement* element = root->FirstChildElement("Cylinder"); element != nullptr;
             element = element->NextSiblingElement("Cylinder")) {
            const std::string name = readAttribute(element, "Name", std::string());
            // Every user of a template expects travel, bottom or deco.
            const int type = readInRange(element, "DefaultType", SettingLimits::CYLINDER_TYPE);
            const double size = readInRange(element, "Size", SettingLimits::CYLINDER_SIZE);
            const int pressure = readInRange(element, "Pressure", SettingLimits::CYLINDER_PRESSURE);
            cylinders.emplace_back(name, type, size, pressure);
        }
    }
    m_cylinders.setValue(SwToolkit::makeSharedVector(std::move(cylinders)));

    const TiXmlElement* logbook = TiXmlHandle(root).FirstChildElement("Logbook").ToElement();
    m_logbookPassword = readAttribute(logbook, "Password", std::string(DEFAULT_LOGBOOK_PASSWORD));

    const TiXmlElement* main =
        TiXmlHandle(root).FirstChildElement("Windows").FirstChildElement("Main").ToElement();
    if (main != nullptr) {
        m_mainWindow.width = readAttribute(main, "Width", 0);
        m_mainWindow.height = readAttribute(main, "Height", 0);
        m_mainWindow.x = readAttribute(main, "X", 0);
        m_mainWindow.y = readAttribute(main, "Y", 0);
        m_mainWindow.maximized = readAttribute(main, "Maximized", 0);
        m_mainWindow.splitterLeft = readAttribute(main, "SplitterLeft", 0);
        m_mainWindow.splitterRight = readAttribute(main, "SplitterRight", 0);
        m_mainWindow.chartHeight = readAttribute(main, "ChartHeight", 0);
    }
}

bool FathomixSettings::save(FileFailure* failureP) const
{
    try {
        return writeFile(failureP);
    } catch (const std::exception& e) {
        traceLine(("Settings file " + m_path + " not saved: " + e.what() + "\n").c_str());
    } catch (...) {
        traceLine(("Settings file " + m_path + " not saved\n").c_str());
    }
    if (failureP != nullptr) {
        *failureP = FileFailure::NOT_WRITTEN;
    }
    return false;
}

bool FathomixSettings::writeFile(FileFailure* failureP) const
{
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "", ""));
    auto* root = new TiXmlElement("Fathomix");
    document.LinkEndChild(root);

    auto* settings = new TiXmlElement("Settings");
    writeAttribute(*settings, "Unit", m_unit.getValue());
    writeAttribute(*settings, "BottomSAC", m_bottomSac.getValue());
    writeAttribute(*settings, "DecoSAC", m_decoSac.getValue());
    writeAttribute(*settings, "MaxEND", m_maxEnd.getValue());
    writeAttribute(*settings, "GasSwitchStop", m_gasSwitchStop.getValue());
    writeAttribute(*settings, "LastDecoStop", m_lastDecoStop.getValue());
    writeAttribute(*settings, "DescentRate", m_descentRate.getValue());
    writeAttribute(*settings, "MaxPPO2Bottom", m_maxPpo2Bottom.getValue());
    writeAttribute(*settings, "MaxPPO2Deco", m_maxPpo2Deco.getValue());
    writeAttribute(*settings, "GasReserveBottom", m_gasReserveBottom.getValue());
    writeAttribute(*settings, "GasReserveDeco", m_gasReserveDeco.getValue());
    writeAttribute(*settings, "PersonalMode", m_personalMode.getSelection() - 2);
    writeAttribute(*settings, "AltitudeMode", m_altitudeMode.getSelection());
    writeAttribute(*settings, "IncludesDescent", m_includesDescent.getValue());
    writeAttribute(*settings, "ShowAutomatically", m_showAutomatically.getValue());
    writeAttribute(*settings, "AscentRate", m_ascentRate.getValue());
    writeAttribute(*settings, "SampleRate", m_sampleRate.getValue());
    if (const std::string chosen = chosenText(m_chosen); !chosen.empty()) {
        writeAttribute(*settings, "Chosen", chosen);
    }
    root->LinkEndChild(settings);

    // A null list breaks the model's contract; it must not cost the other settings at shutdown.
    if (const CylinderList list = m_cylinders.getValue()) {
        for (const Cylinder& cylinder : *list) {
            auto* element = new TiXmlElement("Cylinder");
            writeAttribute(*element, "Name", cylinder.name);
            writeAttribute(*element, "DefaultType", cylinder.defaultType);
            writeAttribute(*element, "Size", cylinder.size);
            writeAttribute(*element, "Pressure", cylinder.pressure);
            root->LinkEndChild(element);
        }
    }

    // The logbook program's own password never goes into the file; one the user set stays there.
    if (m_logbookPassword != DEFAULT_LOGBOOK_PASSWORD) {
        auto* logbook = new TiXmlElement("Logbook");
        writeAttribute(*logbook, "Password", m_logbookPassword);
        root->LinkEndChild(logbook);
    }

    auto* windows = new TiXmlElement("Windows");
    root->LinkEndChild(windows);
    auto* main = new TiXmlElement("Main");
    windows->LinkEndChild(main);
    writeAttribute(*main, "Width", static_cast<int>(m_mainWindow.width));
    writeAttribute(*main, "Height", static_cast<int>(m_mainWindow.height));
    writeAttribute(*main, "X", static_cast<int>(m_mainWindow.x));
    writeAttribute(*main, "Y", static_cast<int>(m_mainWindow.y));
    writeAttribute(*main, "Maximized", static_cast<int>(m_mainWindow.maximized));
    writeAttribute(*main, "SplitterLeft", static_cast<int>(m_mainWindow.splitterLeft));
    writeAttribute(*main, "SplitterRight", static_cast<int>(m_mainWindow.splitterRight));
    writeAttribute(*main, "ChartHeight", static_cast<int>(m_mainWindow.chartHeight));

    // A failure is logged by the writer; the file of the previous run stays.
    return AtomicFileWriter::writeDocument(m_path, document, failureP);
}

} // namespace Halvex::Diving
