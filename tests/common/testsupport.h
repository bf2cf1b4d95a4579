#pragma once
// Set-up shared by the test executables: resources, fonts, and the message
// responder that keeps modal dialogs out of tests.
class QByteArray;
class QImage;
class QPoint;
class QString;
class QWidget;

namespace testsupport {
void initTestEnvironment();
// Whether the opaque pixels of picture appear unchanged somewhere in image.
bool containsPicture(const QImage &image, const QImage &picture);
// A file's bytes; empty when it cannot be read.
QByteArray fileBytes(const QString &path);
// Pictures for a person to look at go to build/bin/test-frames/; false when
// there is no picture or it cannot be written.
bool saveTestFrame(const QImage &image, const QString &name);
// What the screen shows of a window, its GL view included.
QImage screenFrame(QWidget *window);
// Turns the mouse wheel by notches (positive: away from the user) at pos in
// widget, delivered as Qt delivers a wheel event from the window system: to
// the widget under the pointer, then to its parents until one takes it.
// True when one took it.
bool turnWheel(QWidget *widget, const QPoint &pos, int notches);
// What the screen shows of one widget of a shown window, as RGB32.
QImage screenFrameOf(QWidget *widget);
}
