// Sheet-import parsers of the list columns of ApplicantConfig, FluffSetConfig and LaborExchangeConfig.
// A list column arrives as rows of text cells; the parser appends them to the list field of its name.
// Used only when the design sheets are turned into the configuration bundle.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/EntityWithId.h"
#include "model/ModelErrors.h"

namespace precinct::model {

using SheetRows = std::vector<std::vector<std::string>>;

// A list column that cannot be imported; the import stops. Bad data, not a refusal.
class ListColumnError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IDataParser {
public:
    virtual ~IDataParser() = default;
    // Fills the list field called name of origin from the rows; other names are ignored. origin must be
    // an entity of GetBaseType() (std::invalid_argument otherwise).
    virtual void ParseComplexList(framework::EntityWithId& origin, std::string_view name, const SheetRows& data) = 0;
    // The bundle class name of the entity this parser serves.
    virtual std::string GetBaseType() const = 0;
};

// "FluffSet": the cells of every row, rows in order.
class ApplicantParser final : public IDataParser {
public:
    void ParseComplexList(framework::EntityWithId& origin, std::string_view name, const SheetRows& data) override;
    std::string GetBaseType() const override;
};

// The ten list columns of the appearance set, each by its field name.
class FluffSetParser final : public IDataParser {
public:
    void ParseComplexList(framework::EntityWithId& origin, std::string_view name, const SheetRows& data) override;
    std::string GetBaseType() const override;
};

// "ApplicantGroups": one pair per row from its first cell, "id=count", "id:count" or "id,count".
class LaborExchangeParser final : public IDataParser {
public:
    void ParseComplexList(framework::EntityWithId& origin, std::string_view name, const SheetRows& data) override;
    std::string GetBaseType() const override;
};

// A pair cell's parts between "=", ":" and ",".
std::vector<std::string_view> SplitAtSeparators(std::string_view cell);

}  // namespace precinct::model
