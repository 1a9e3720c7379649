#pragma once

#include "app/StartUp.h"
#include "testsupport/TempDir.h"

#include <chrono>
#include <filesystem>
#include <fstream>

// The program as installed in a folder of its own: the executable (older than anything written later) in
// bin/, the settings in data/, the registry stand-in and the documents folder beside them. Returns the
// start-up's places.
inline StartUpOptions installProgram(const Halvex::TestSupport::TempDir& folderP)
{
    namespace fs = std::filesystem;
    fs::create_directories(folderP.file("bin"));
    fs::create_directories(folderP.file("data"));
    std::ofstream(folderP.file("bin/fathomix")) << "program";
    fs::last_write_time(folderP.file("bin/fathomix"),
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    StartUpOptions options;
    options.executable = QString::fromStdString(folderP.file("bin/fathomix"));
    options.dataFolder = QString::fromStdString(folderP.file("data"));
    options.documentsFolder = QString::fromStdString(folderP.file("documents"));
    options.registryFile = QString::fromStdString(folderP.file("Registry.ini"));
    return options;
}
