/*
 * Reads a city map, builds its navigation mesh and checks that the places on it can be used. The
 * Find functions gather every problem they meet instead of stopping at the first, and
 * ThrowIfProblems turns the list into one error. LoadCity runs the steps in order, because the
 * checks need the finished mesh.
 */
#include "patrol/city/CityChecks.h"

#include <optional>

#include "model/patrol/PatrolConfigs.h"
#include "patrol/city/CityMapReader.h"
#include "patrol/city/RoadGeometry.h"

namespace precinct::patrol {
namespace {

using platform::nav::NavPath;
using platform::nav::PathStatus;

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

const char* Why(PathStatus status) { return status == PathStatus::Partial ? "partial path" : "no path"; }

}  // namespace

std::vector<std::string> FindCityProblems(const CityMap& map, const platform::nav::INavMesh& mesh) {
    std::vector<std::string> problems;
    // Gives the nearest point on the mesh, or nothing after noting the problem. The paths below
    // start and end at these snapped points, not at the map's own positions.
    auto snap = [&](platform::Vec3 point, const std::string& what) {
        auto snapped = mesh.NearestPoint(point, PointSearchDistance);
        if (!snapped) problems.push_back("city map: " + what + " is not within 1.0 of the roads");
        return snapped;
    };
    NavPath path;
    const auto spawn = snap(map.Station.SpawnPoint, "the station's spawn point");
    for (const NamedPoint& point : map.MissionPoints) {
        const auto at = snap(point.Position, "mission point " + Quoted(point.Name));
        // A point off the roads already has its line, so no path is tried for it. A bad spawn
        // point likewise gives one line rather than one for each mission point.
        if (!at || !spawn) continue;
        mesh.FindPath(*spawn, *at, path);
        // A partial path counts as a failure here, since it stops short of the point.
        if (path.Status != PathStatus::Complete)
            problems.push_back("city map: mission point " + Quoted(point.Name) +
                               " cannot be reached from the station's spawn point (" + Why(path.Status) + ")");
    }
    // Keeps an empty entry for a point that did not snap, so that the indexes still match
    // map.TrafficPoints when names are looked up below.
    std::vector<std::optional<platform::Vec3>> traffic;
    for (const NamedPoint& point : map.TrafficPoints)
        traffic.push_back(snap(point.Position, "traffic point " + Quoted(point.Name)));
    // Both directions are tried, as one may work without the other: four points give twelve
    // searches.
    for (std::size_t from = 0; from < traffic.size(); ++from) {
        for (std::size_t to = 0; to < traffic.size(); ++to) {
            if (from == to || !traffic[from] || !traffic[to]) continue;
            mesh.FindPath(*traffic[from], *traffic[to], path);
            if (path.Status != PathStatus::Complete)
                problems.push_back("city map: traffic point " + Quoted(map.TrafficPoints[to].Name) +
                                   " cannot be reached from traffic point " + Quoted(map.TrafficPoints[from].Name) +
                                   " (" + Why(path.Status) + ")");
        }
    }
    return problems;
}

std::vector<std::string> FindMissingCallPoints(const CityMap& map, std::span<const model::CallConfig* const> calls) {
    std::vector<std::string> problems;
    for (const model::CallConfig* call : calls)
        if (call && !map.FindMissionPoint(call->Point))
            problems.push_back("city map: call " + Quoted(call->Id) + " names point " + Quoted(call->Point) +
                               ", which is not on the map");
    return problems;
}

void ThrowIfProblems(const std::vector<std::string>& problems) {
    if (problems.empty()) return;
    std::string text;
    // The line break goes before each line but the first, so the text does not end with one.
    for (const std::string& line : problems) text += (text.empty() ? "" : "\n") + line;
    throw CityMapError(text);
}

City LoadCity(std::string_view text) {
    City city{ReadCityMap(text), nullptr};
    try {
        city.NavMesh = platform::nav::RecastNavMesh::Build(RoadGeometry(city.Map));
    } catch (const platform::nav::NavBuildError& e) {
        throw CityMapError(std::string("city map: the roads give no navigation mesh (") + e.what() + ")");
    }
    ThrowIfProblems(FindCityProblems(city.Map, *city.NavMesh));
    return city;
}

}  // namespace precinct::patrol
