#include "testsupport.h"

namespace testsupport {
void initTestEnvironment()
{
}
} // namespace testsupport
