#include "core/settings/FathomixSettings.h"

#include "core/io/AtomicFileWriter.h"
#include "core/io/XmlAttribute.h"
#include "core/io/XmlFileLoader.h"
#include "core/settings/DiveUnitManager.h"
#include "toolkit/ErrorLog.h"

#include <tinyxml.h>

#include <exception>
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

// Default, minimum and maximum of a setting kept in a unit-dependent display unit.
struct DisplayRange
{
    double defaultValue;
    double minimum;
    double maximum;
};

struct UnitRanges
{
    DisplayRange sac;     // l/min, cu ft/min
    DisplayRange maxEnd;  // m, ft
    DisplayRange descent; // m/min, ft/min
};

constexpr UnitRanges METRIC_RANGES{{25.0, 1.0, 100.0}, {25.0, 15.0, 50.0}, {12.0, 1.0, 40.0}};
constexpr UnitRanges IMPERIAL_RANGES{{0.88, 0.1, 2.99}, {80.0, 50.0, 165.0}, {40.0, 1.0, 120.0}};

// Reads a double given in the unit's display values and returns it in internal units.
double readConverted(const TiXmlElement* elementP, const char* nameP, const DisplayRange& rangeP,
                     const ModelToolkit::IUnit& unitP)
{
    const double minimum = unitP.toBase(rangeP.minimum);
    const double maximum = unitP.toBase(rangeP.maximum);
    return readAttribute(elementP, nameP, unitP.toBase(rangeP.defaultValue), &minimum, &maximum);
}

double readDouble(const TiXmlElement* elementP, const char* nameP, double defaultP, double minimumP,
                  double maximumP)
{
    return readAttribute(elementP, nameP, defaultP, &minimumP, &maximumP);
}

int readInt(const TiXmlElement* elementP, const char* nameP, int defaultP, int minimumP, int maximumP)
{
    return readAttribute(elementP, nameP, defaultP, &minimumP, &maximumP);
}

} // namespace

const char* const FathomixSettings::DEFAULT_LOGBOOK_PASSWORD = "mervu";

FathomixSettings::FathomixSettings(std::string pathP)
    : m_path(std::move(pathP)), m_personalMode(personalModeNames(), 2), m_altitudeMode(altitudeModeNames(), 0)
{
    readFile();
}

FathomixSettings::~FathomixSettings()
{
    // Runs at shutdown: whatever goes wrong is logged, and the program still ends normally.
    try {
        writeFile();
    } catch (const std::exception& e) {
        traceLine(("Settings file " + m_path + " not saved: " + e.what() + "\n").c_str());
    } catch (...) {
        traceLine(("Settings file " + m_path + " not saved\n").c_str());
    }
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
    m_bottomSac.setValue(flow.toBase(METRIC_RANGES.sac.defaultValue));
    m_decoSac.setValue(flow.toBase(METRIC_RANGES.sac.defaultValue));
    m_maxEnd.setValue(length.toBase(METRIC_RANGES.maxEnd.defaultValue));
    m_lastDecoStop.setValue(length.toBase(3.0));
    m_descentRate.setValue(speed.toBase(METRIC_RANGES.descent.defaultValue));

    TiXmlDocument document;
    if (!XmlFileLoader::load(m_path, document)) {
        m_firstStart = true;
        return;
    }

    TiXmlElement* root = document.RootElement();
    // The first child named Settings, only when that child is an element.
    const TiXmlElement* settings = TiXmlHandle(root).FirstChild("Settings").ToElement();

    m_unit.setValue(readAttribute(settings, "Unit", 0));
    // A unit system other than 1 takes the metric column, as the unit manager shows metric units.
    const UnitRanges& ranges = m_unit.getValue() == 1 ? IMPERIAL_RANGES : METRIC_RANGES;
    m_bottomSac.setValue(readConverted(settings, "BottomSAC", ranges.sac, flow));
    m_decoSac.setValue(readConverted(settings, "DecoSAC", ranges.sac, flow));
    m_maxEnd.setValue(readConverted(settings, "MaxEND", ranges.maxEnd, length));
    // Metres in both unit systems.
    m_lastDecoStop.setValue(readDouble(settings, "LastDecoStop", 3.0, 3.0, 6.0));
    m_descentRate.setValue(readConverted(settings, "DescentRate", ranges.descent, speed));
    m_gasSwitchStop.setValue(readInt(settings, "GasSwitchStop", 60, 0, 240));
    m_maxPpo2Bottom.setValue(readDouble(settings, "MaxPPO2Bottom", 1.4, 0.5, 1.6));
    m_maxPpo2Deco.setValue(readDouble(settings, "MaxPPO2Deco", 1.6, 0.5, 1.6));
    m_gasReserveBottom.setValue(readInt(settings, "GasReserveBottom", 33, 10, 66));
    m_gasReserveDeco.setValue(readInt(settings, "GasReserveDeco", 25, 10, 66));
    // A level outside the lists keeps the built selection; the selection model would take -1 as
    // "no selection".
    const int personalMode = readAttribute(settings, "PersonalMode", 0);
    if (personalMode >= -2 && personalMode <= 2) {
        m_personalMode.setSelection(personalMode + 2);
    }
    const int altitudeMode = readAttribute(settings, "AltitudeMode", 0);
    if (altitudeMode >= 0 && altitudeMode <= 2) {
        m_altitudeMode.setSelection(altitudeMode);
    }
    m_includesDescent.setValue(readAttribute(settings, "IncludesDescent", true));
    // An existing file without the flag is taken as a user who has seen the dialog.
    m_showAutomatically.setValue(readAttribute(settings, "ShowAutomatically", true));
    // The ascent rate between levels is fixed; the file cannot change it.
    m_ascentRate.setValue(readDouble(settings, "AscentRate", 0.166, 0.166, 0.166));
    m_sampleRate.setValue(readAttribute(settings, "SampleRate", 1));

    std::vector<Cylinder> cylinders;
    if (root != nullptr) {
        for (const TiXmlElement* element = root->FirstChildElement("Cylinder"); element != nullptr;
             element = element->NextSiblingElement("Cylinder")) {
            const std::string name = readAttribute(element, "Name", std::string());
            // Every user of a template expects travel, bottom or deco.
            const int type =
                readInt(element, "DefaultType", Cylinder::TRAVEL, Cylinder::TRAVEL, Cylinder::DECO);
            const double size = readDouble(element, "Size", 0.024, 0.001, 0.05);
            const int pressure = readInt(element, "Pressure", 232000, 100000, 360000);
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

void FathomixSettings::writeFile() const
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
    AtomicFileWriter::writeDocument(m_path, document);
}

} // namespace Halvex::Diving
