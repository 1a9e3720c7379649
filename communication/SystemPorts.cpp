/*
 * Builds the list of serial ports by walking the tty devices udev knows. list() collects the raw
 * facts of each device into a TtyDevice, and describe() decides from these alone, without touching
 * udev, whether it is a port and what it is called. A device that cannot be used is skipped, while
 * a failure to enumerate ends with an empty list.
 */
#include "communication/SystemPorts.h"

#include "toolkit/DebugTrace.h"
#include "toolkit/ErrorLog.h"

#include <cerrno>
#include <libudev.h>
#include <memory>

namespace Halvex::Communication {

namespace {

// Cuts white space at both ends: " ab \n" has first 1 and last 2, giving "ab". Text of white space
// only returns early, so the second search always finds something.
std::string trimmed(const std::string& textP)
{
    const auto first = textP.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = textP.find_last_not_of(" \t\r\n");
    return textP.substr(first, last - first + 1);
}

// udev answers null for an attribute a device lacks; that becomes an empty string here, which
// describe() relies on.
std::string text(const char* valueP)
{
    return valueP ? trimmed(valueP) : std::string();
}

// One overload for each udev type lets a single deleter serve all the smart pointers below. Each
// drops the one reference its pointer owns.
struct UdevDeleter
{
    void operator()(udev* p) const { udev_unref(p); }
    void operator()(udev_enumerate* p) const { udev_enumerate_unref(p); }
    void operator()(udev_device* p) const { udev_device_unref(p); }
};

template <class T>
using UdevPtr = std::unique_ptr<T, UdevDeleter>;

} // namespace

// For example, ttyS3 of type "0" gives no port, while a ttyACM0 whose USB device names no maker
// becomes "USB Serial Device" with the product as its description. The type is checked for ttyS
// names only, so an adapter without one still counts.
std::optional<PortEntry> SystemPorts::describe(const TtyDevice& deviceP)
{
    const int number = PortConfiguration::numberOfDevice(deviceP.m_kernelName);
    if (number == 0) {
        return std::nullopt;
    }
    const bool builtIn = deviceP.m_kernelName.starts_with("ttyS");
    // The kernel lists a fixed set of built-in ports whether or not a UART is there.
    if (builtIn && (deviceP.m_serialType.empty() || deviceP.m_serialType == "0")) {
        return std::nullopt;
    }
    PortEntry entry;
    entry.m_number = number;
    entry.m_devicePath = deviceP.m_devicePath;
    if (deviceP.m_usb) {
        entry.m_friendlyName = deviceP.m_manufacturer;
        entry.m_description = deviceP.m_product;
        if (entry.m_friendlyName.empty()) {
            entry.m_friendlyName =
                deviceP.m_kernelName.starts_with("ttyACM") ? "USB Serial Device" : "USB Serial Port";
        }
    } else {
        entry.m_friendlyName = "Communications Port";
    }
    return entry;
}

std::vector<PortEntry> SystemPorts::list()
{
    std::vector<PortEntry> ports;
    UdevPtr<udev> context(udev_new());
    if (!VERIFY(context)) {
        DebugTrace() << "udev_new failed, err = " << errno << "\n";
        return ports;
    }
    UdevPtr<udev_enumerate> enumeration(udev_enumerate_new(context.get()));
    // The steps run in this order and stop at the first failure; the filter has to be in place
    // before the scan. The udev calls report errors as negative numbers.
    if (!VERIFY(enumeration && udev_enumerate_add_match_subsystem(enumeration.get(), "tty") >= 0 &&
                udev_enumerate_scan_devices(enumeration.get()) >= 0)) {
        DebugTrace() << "Enumerating the tty devices failed, err = " << errno << "\n";
        return ports;
    }
    udev_list_entry* item = nullptr;
    udev_list_entry_foreach(item, udev_enumerate_get_list_entry(enumeration.get()))
    {
        UdevPtr<udev_device> device(
            udev_device_new_from_syspath(context.get(), udev_list_entry_get_name(item)));
        // A device can disappear between the scan and this lookup.
        if (!device) {
            continue;
        }
        TtyDevice tty;
        tty.m_kernelName = text(udev_device_get_sysname(device.get()));
        // Drops consoles, pseudo-terminals and other names without a port number before more
        // attributes are read.
        if (PortConfiguration::numberOfDevice(tty.m_kernelName) == 0) {
            continue;
        }
        const char* node = udev_device_get_devnode(device.get());
        tty.m_devicePath = node ? node : "/dev/" + tty.m_kernelName;
        tty.m_serialType = text(udev_device_get_sysattr_value(device.get(), "type"));
        // Not owned: the parent lives as long as the child.
        if (udev_device* usb =
                udev_device_get_parent_with_subsystem_devtype(device.get(), "usb", "usb_device")) {
            // The maker and product strings belong to the whole USB device, not to the interface
            // or tty beneath it, hence the search for the "usb_device" ancestor.
            tty.m_usb = true;
            tty.m_manufacturer = text(udev_device_get_sysattr_value(usb, "manufacturer"));
            tty.m_product = text(udev_device_get_sysattr_value(usb, "product"));
        }
        // Ports keep the order of the enumeration; nothing here sorts them by number.
        if (std::optional<PortEntry> entry = describe(tty)) {
            ports.push_back(std::move(*entry));
        }
    }
    return ports;
}

} // namespace Halvex::Communication
