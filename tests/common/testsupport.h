#pragma once
// Set-up shared by the test executables: resources, fonts, and the message
// responder that keeps modal dialogs out of tests.
namespace testsupport {
void initTestEnvironment();
}
