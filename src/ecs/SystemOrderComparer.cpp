/*
 * Answers, for a pair of systems, which one must run first. Marks that name a class and the
 * Beginning and End marks are read separately, each from both systems' points of view, and
 * CompareOrder merges the four answers into one sign. An empty answer means no constraint, which
 * differs from a no. Contradictions are thrown rather than settled by precedence between the two
 * sorts of mark.
 */
#include "ecs/SystemOrderComparer.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "ecs/EcsErrors.h"
#include "platform/log/TypeName.h"

namespace precinct::ecs {

namespace {

bool AnyMatches(const std::vector<SystemTypeRef>& types, const IEcsSystem& system) {
    return std::any_of(types.begin(), types.end(),
                       [&system](const SystemTypeRef& type) { return type.Matches(system); });
}

[[noreturn]] void ThrowConflictBetween(const IEcsSystem& a, const IEcsSystem& b) {
    throw InvalidOperationError(
        "can't create order for simulate systems. conflict between: " + platform::DemangleTypeName(typeid(a)) +
        " and " + platform::DemangleTypeName(typeid(b)));
}

bool Is(const std::optional<bool>& answer, bool value) { return answer.has_value() && *answer == value; }

}  // namespace

std::optional<bool> SystemOrderComparer::IsRunAfter(const IEcsSystem& a, const IEcsSystem& b) const {
    const SystemSortMarks& marks = a.SortMarks();
    // This looks at all of a's marks, whether or not they concern b, so a class that names one
    // type in both lists is refused at its first comparison with another system.
    for (const SystemTypeRef& after : marks.RunAfter) {
        const bool alsoBefore =
            std::any_of(marks.RunBefore.begin(), marks.RunBefore.end(),
                        [&after](const SystemTypeRef& before) { return before.Type == after.Type; });
        if (alsoBefore)
            throw InvalidOperationError("can't create order for simulate systems. conflict in " +
                                        platform::DemangleTypeName(typeid(a)) + " attributes");
    }
    if (AnyMatches(marks.RunAfter, b)) return true;
    if (AnyMatches(marks.RunBefore, b)) return false;
    return std::nullopt;
}

std::optional<bool> SystemOrderComparer::IsOrderAfter(const IEcsSystem& a, const IEcsSystem& b) const {
    const auto& orderA = a.SortMarks().Order;
    const auto& orderB = b.SortMarks().Order;
    // Two systems with the same order mark cannot share a list, since neither could claim the
    // place. Two unmarked systems pass, because both optionals must hold a value.
    if (orderA && orderB && *orderA == *orderB) ThrowConflictBetween(a, b);
    if (orderA == SystemOrderTypes::End) return true;
    if (orderB == SystemOrderTypes::Beginning) return true;
    return std::nullopt;
}

SystemOrderComparer::Order SystemOrderComparer::CompareOrder(const IEcsSystem& x, const IEcsSystem& y) const {
    std::optional<bool> rx = IsRunAfter(x, y);
    std::optional<bool> ry = IsRunAfter(y, x);
    if (Is(rx, true) && Is(ry, true)) ThrowConflictBetween(x, y);
    const std::optional<bool> ox = IsOrderAfter(x, y);
    const std::optional<bool> oy = IsOrderAfter(y, x);
    // A system's named marks must agree with the order marks: x marked End that also declares
    // RunBefore y gives rx false and ox true, and is refused.
    if ((rx && ox && *rx != *ox) || (ry && oy && *ry != *oy)) ThrowConflictBetween(x, y);
    // x follows y only because y is marked Beginning: no mark of either names the other, and x
    // is not marked End.
    const bool onlyFromBeginning = ox && !rx && !Is(ry, false) && x.SortMarks().Order != SystemOrderTypes::End;
    if (ox) rx = ox;
    if (oy) ry = oy;
    // The merge can bring out a new contradiction: if x runs after y and y is marked End, rx is
    // true from the start but ry becomes true only through oy.
    if (Is(rx, true) && Is(ry, true)) ThrowConflictBetween(x, y);
    if (rx) return {*rx ? 1 : -1, onlyFromBeginning};
    // Here only y's side has an answer, so the sign flips: y declaring RunAfter x gives ry true
    // and the result -1, x before y.
    if (ry) return {*ry ? -1 : 1, false};
    return {};
}

void SystemOrderComparer::ThrowCannotRunAfter(const IEcsSystem& newSystem, const IEcsSystem& follows,
                                              const IEcsSystem& precedes) {
    throw InvalidOperationError(platform::ShortTypeName(typeid(newSystem)) + " can't run after " +
                                platform::ShortTypeName(typeid(follows)) + " cause it already runs before " +
                                platform::ShortTypeName(typeid(precedes)));
}

}  // namespace precinct::ecs
