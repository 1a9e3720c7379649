#pragma once

#include <string>
#include <vector>

namespace Halvex {

// Which serial ports the dive computer is looked for on, by the names the port list gives them.

// Listed, and not a Bluetooth port.
bool isUsablePort(int portP);

// The ports that can be opened now, the maker's cable ("HALVEX USB SERIAL PORT") first; other
// ports of the maker and Bluetooth ports are left out.
void getOrderedPorts(std::vector<int>& portsP);

// The port's name contains the maker's name.
bool isMakerPort(int portP);

// Port and model names compare upper-cased, letter by letter in the classic locale.
std::string upperCased(std::string textP);

} // namespace Halvex
