/*
 * Sets up Qt, then runs the program with options from its arguments.
 */
#include "app/StartUp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    return runFathomix(StartUpOptions::forProgram(QApplication::arguments()));
}
