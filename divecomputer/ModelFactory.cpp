// The model factory of DiveComputerAbs: the model table, and the search of a port by name or by probing.

#include "divecomputer/DiveComputerAbs.h"
#include "divecomputer/ModelNames.h"
#include "divecomputer/PortSelection.h"
#include "divecomputer/lumo/LumoDevice.h"
#include "divecomputer/orvan/OrvanDevice.h"

#include <cstring>
#include <memory>
#include <mutex>

namespace Halvex {

namespace {

using Creator = DiveComputerAbs* (*)(unsigned port);

DiveComputerAbs* createOrvanDevice(unsigned portP)
{
    return new OrvanDevice(portP, true);
}

DiveComputerAbs* createOrvanDeviceOnLumo2Port(unsigned portP)
{
    return new OrvanDevice(portP, false);
}

DiveComputerAbs* createLumoDevice(unsigned portP)
{
    return new LumoDevice(portP);
}

struct ModelRow
{
    const char* name;
    Creator creator;
    bool needsMakerPort;
};

// Searched from top to bottom by createByName, which stops at the first usable row. The names
// differ from one another, so their order does not affect the result. The flag in the last column
// keeps a driver off ports whose name lacks the maker's name.
const ModelRow MODEL_TABLE[] = {
    {ModelNames::SELBO, createOrvanDevice, true},
    {ModelNames::MORVIK, createOrvanDevice, true},
    {ModelNames::KESTRA, createOrvanDevice, true},
    {ModelNames::ARDEL2, createOrvanDeviceOnLumo2Port, true},
    {ModelNames::QUILLO2, createOrvanDeviceOnLumo2Port, true},
    {ModelNames::ARDEL3, createOrvanDeviceOnLumo2Port, true},
    {ModelNames::QUILLO3, createOrvanDeviceOnLumo2Port, true},
    {ModelNames::TRIONA, createOrvanDeviceOnLumo2Port, true},
    {ModelNames::PELMO, createLumoDevice, false},
    {ModelNames::TAVO, createLumoDevice, false},
    {ModelNames::CORVAN, createLumoDevice, false},
    {ModelNames::TESSIL, createLumoDevice, false},
    {ModelNames::WENLO, createLumoDevice, false},
    {ModelNames::ARDEL, createLumoDevice, false},
    {ModelNames::BROMIX, createLumoDevice, false},
    {ModelNames::QUILLO, createLumoDevice, false},
    {ModelNames::NANDOR, createLumoDevice, false},
};

struct ProbeRow
{
    Creator creator;
    bool needsMakerPort;
};

// The order in which createByPort tries the drivers when no name is given. On a port without the
// maker's name the first two rows are skipped and only the Lumo driver is tried.
const ProbeRow PROBE_TABLE[] = {
    {createOrvanDevice, true},
    {createOrvanDeviceOnLumo2Port, true},
    {createLumoDevice, false},
};

struct ServiceMode
{
    std::mutex mutex;
    std::string access;
};

ServiceMode& serviceMode()
{
    static ServiceMode object;
    return object;
}

// An empty access text matches nothing, so service mode is off until setServiceModeAccess stores a
// text. The comparison is case-sensitive, unlike that of model names, and holds the lock because
// another thread may replace the text meanwhile.
bool isServiceModeAccess(const char* nameP)
{
    std::lock_guard lock(serviceMode().mutex);
    return nameP && !serviceMode().access.empty() && serviceMode().access == nameP;
}

// Builds a driver with the creator; an open one is returned, a closed one leaves its error and goes.
DiveComputerAbs* tryCreator(Creator creatorP, unsigned portP, std::uint8_t* errorP)
{
    // Owned here until release, so a driver that failed to open is deleted on return, after its
    // error has been copied out.
    std::unique_ptr<DiveComputerAbs> driver(creatorP(portP));
    if (driver->isOpen()) {
        return driver.release();
    }
    *errorP = driver->getError();
    return nullptr;
}

} // namespace

void DiveComputerAbs::setServiceModeAccess(const std::string& accessP)
{
    std::lock_guard lock(serviceMode().mutex);
    serviceMode().access = accessP;
}

// Turns the access text into the service model's name and passes any other name on unchanged. Null
// becomes an empty string, which create takes as a request to probe the port.
std::string DiveComputerAbs::mapModelName(const char* modelNameP)
{
    if (!modelNameP) {
        return {};
    }
    return isServiceModeAccess(modelNameP) ? ModelNames::NANDOR : modelNameP;
}

// Searches by name, or by probing when the name is null or empty, then checks what was found. The
// check compares the name the driver reports, so it also covers a service model found by probing:
// a request for "nandor" opens the driver, but as that is not the access text, the driver is
// deleted and ModelRefused returned.
DiveComputerAbs* DiveComputerAbs::create(unsigned portP, std::uint8_t* errorP, const char* modelNameP)
{
    std::uint8_t ignored = NoError;
    std::uint8_t* error = errorP ? errorP : &ignored;
    const std::string wanted = mapModelName(modelNameP);
    std::unique_ptr<DiveComputerAbs> driver(wanted.empty() ? createByPort(portP, error)
                                                           : createByName(portP, error, wanted.c_str()));
    // The service model answers only to whoever knows its access text.
    if (driver && std::strcmp(driver->getName(), ModelNames::NANDOR) == 0 &&
        !isServiceModeAccess(modelNameP)) {
        *error = ModelRefused;
        return nullptr;
    }
    return driver.release();
}

// Compares whole names without regard to case, so "quillo" finds Quillo and not Quillo2. The first
// usable row decides: if its driver does not open, that driver's error stands and nothing else is
// tried. A known name on the wrong kind of port ends in ModelRefused, like an unknown one.
DiveComputerAbs* DiveComputerAbs::createByName(unsigned portP, std::uint8_t* errorP, const char* modelNameP)
{
    const std::string wanted = upperCased(modelNameP ? modelNameP : "");
    const bool maker = isMakerPort(static_cast<int>(portP));
    for (const ModelRow& row : MODEL_TABLE) {
        if (upperCased(row.name) != wanted) {
            continue;
        }
        if (row.needsMakerPort && !maker) {
            continue;
        }
        return tryCreator(row.creator, portP, errorP);
    }
    *errorP = ModelRefused;
    return nullptr;
}

DiveComputerAbs* DiveComputerAbs::createByPort(unsigned portP, std::uint8_t* errorP)
{
    const bool maker = isMakerPort(static_cast<int>(portP));
    for (const ProbeRow& row : PROBE_TABLE) {
        // When one driver could not open the port, the others are not tried. After other errors
        // the search goes on, and the error of the last failed try remains.
        if (*errorP == PortNotOpened) {
            break;
        }
        if (row.needsMakerPort && !maker) {
            continue;
        }
        if (DiveComputerAbs* driver = tryCreator(row.creator, portP, errorP)) {
            return driver;
        }
    }
    return nullptr;
}

} // namespace Halvex
