// Feature flags and the template paths the patrol day instantiates.
#pragma once

#include <string>

#include "framework/config/EntityFields.h"
#include "framework/config/EntityWithId.h"

namespace precinct::model {

using framework::EntityFields;
using framework::EntityWithId;

// A template path the patrol day's view provider instantiates.
class ResourceConfig : public EntityWithId {
public:
    std::string Path;
    static void DescribeFields(EntityFields<ResourceConfig>& f) { f.Field("Path", &ResourceConfig::Path); }
};

// A feature flag: Id names the feature.
class FeatureConfig : public EntityWithId {
public:
    bool IsEnabled = false;
    static void DescribeFields(EntityFields<FeatureConfig>& f) { f.Field("IsEnabled", &FeatureConfig::IsEnabled); }
};

}  // namespace precinct::model
