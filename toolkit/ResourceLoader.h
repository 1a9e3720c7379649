#pragma once

namespace Halvex::SwToolkit {

// The first object start-up builds: it sets up the process's locale settings before any model,
// settings file or view exists. The settings stay until the program ends, also after the loader.
class ResourceLoader
{
public:
    ResourceLoader();
};

} // namespace Halvex::SwToolkit
