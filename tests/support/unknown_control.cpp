/*
 * Ends the test program via qFatal; "%s" prints the message literally.
 */
#include "support/unknown_control.h"

#include <QtGlobal>

void fail_on_unknown_control(const QString &what)
{
    qFatal("%s", qPrintable(what));
}
