#pragma once

#include "ui/StartUpOptions.h"

#include <functional>

// Brings the program up: the language, the disclaimer, then the modules and the main window until it
// closes. Returns the exit code: 0 after Disagree (nothing read or written) and after a normal end,
// 1 after a failure, which has been shown to the user.
int runFathomix(const StartUpOptions& optionsP);

// Runs start-up steps; an exception that escapes them is shown in a message box and gives 1.
int guardedStartUp(const std::function<int()>& stepsP);
