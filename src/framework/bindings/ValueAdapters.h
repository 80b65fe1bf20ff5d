// The framework's value adapters, registered under their class names for templates:
//   "BoolNotAdapter"                              flag -> its negation
//   "IntToFloatAdapter"                           32-bit whole number -> number
//   "TimeSpanToStringAdapter"                     span -> text, options {"Format": "..."}
//   "TimeSpanToStringFormattedTo2OptionsAdapter"  span -> "{0:00}:{1:00}" of its two largest units in use
//   "TimeSpanToLongStringAdapter"                 span -> text, options {"withDaysFormat", "withHoursFormat",
//                                                 "Format"}: the first for a day or more, the second for an
//                                                 hour or more, else the third
// A value of another kind is an InvalidCastError; options of another form (a missing or extra member,
// a member that is not a text) are an InvalidCastError as well; an unreadable format is a FormatError.
// Spans are binding values of 100 ns ticks (see TimeSpanFormat.h).
#pragma once

#include <string>

#include "platform/binding/EndPoints.h"
#include "platform/time/Clock.h"

namespace precinct::framework {

class InvalidCastError : public platform::BindingError {
public:
    using platform::BindingError::BindingError;
};

platform::Value IntToFloat(const platform::Value& value);
std::string TimeSpanToString(const platform::Value& value, const platform::Json& options);
std::string TimeSpanToTwoUnitString(const platform::Value& value);
std::string TimeSpanToLongString(const platform::Value& value, const platform::Json& options);

void RegisterValueAdapters(platform::AdapterRegistry& adapters);

}  // namespace precinct::framework
