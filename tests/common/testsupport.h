#pragma once
// Set-up shared by the test executables: resources, fonts, and the message
// responder that keeps modal dialogs out of tests.
class QByteArray;
class QImage;
class QString;

namespace testsupport {
void initTestEnvironment();
// Whether the opaque pixels of picture appear unchanged somewhere in image.
bool containsPicture(const QImage &image, const QImage &picture);
// A file's bytes; empty when it cannot be read.
QByteArray fileBytes(const QString &path);
}
