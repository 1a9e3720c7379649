// Starts as the planner does, up to reading its command line, and prints the logbook user it would
// offer: the test of the arguments runs it, since only an application object of its own takes Qt's
// options out of a command line.
#include "app/StartUp.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    std::printf("%d\n", StartUpOptions::forProgram(QApplication::arguments()).logbookUser);
    return 0;
}
