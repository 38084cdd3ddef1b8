#include "tests/common/InterfaceRecorder.h"

namespace testsupport {

InterfaceRecorder::InterfaceRecorder() : previous_(platform::setUserInterface(this)) {}

InterfaceRecorder::~InterfaceRecorder() {
    platform::setUserInterface(previous_);
}

} // namespace testsupport
