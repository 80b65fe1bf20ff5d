/*
 * Delivers property changes to listeners and decides where a listener's failure goes.
 * OnPropertyChanged hands each failure to the virtual ReportListenerFailure; a plain view model
 * logs it, a scene view model only while attached.
 */
#include "framework/ui/ViewModel.h"

#include "platform/log/TypeName.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneWorld.h"

namespace precinct::framework {

namespace {

std::string FailureLine(const std::string& owner, std::string_view propertyName, const std::exception_ptr& error) {
    return "[ViewModel]: a PropertyChanged listener of " + owner + " failed on '" + std::string(propertyName) +
           "': " + platform::DescribeException(error);
}

}  // namespace

void NotifyingObject::OnPropertyChanged(std::string_view propertyName) {
    if (_propertyChanged.Empty()) return;
    const std::string name(propertyName);
    std::exception_ptr unreported;
    _propertyChanged.RaiseIsolated(
        [&](const std::exception_ptr& error) {
            // Only the first failure that could not be logged is kept. If listeners 2 and 4 of 5
            // fail on a detached object, all five run and then failure 2 is thrown.
            if (!ReportListenerFailure(name, error) && !unreported) unreported = error;
        },
        *this, name);
    // Thrown from within SetProperty, this leaves the new value stored but skips the derived names
    // still to be raised.
    if (unreported) std::rethrow_exception(unreported);
}

bool ViewModel::ReportListenerFailure(std::string_view propertyName, const std::exception_ptr& error) {
    _log.Error(FailureLine(platform::SimpleTypeName(typeid(*this)), propertyName, error));
    return true;
}

bool SceneViewModel::ReportListenerFailure(std::string_view propertyName, const std::exception_ptr& error) {
    // Both the log and the node path below need a node; false makes OnPropertyChanged keep the
    // failure for its caller.
    if (!Attached()) return false;
    Log().Error(
        FailureLine(platform::SimpleTypeName(typeid(*this)) + " on '" + GetNode().Path() + "'", propertyName, error));
    return true;
}

platform::ILog& SceneViewModel::Log() const { return GetNode().World().Log(); }

}  // namespace precinct::framework
