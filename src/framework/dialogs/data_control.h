#pragma once
// Dialog data records. A control that carries data exposes one typed value; a dialog copies a
// record (one value per data control, in the order the controls were inserted) into its
// controls before it runs and reads it back afterwards. Labels, buttons and static texts
// carry no data and take no place in a record.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace atrel {

// Input lines carry their text; check boxes a bit per item; radio buttons the chosen index.
using ControlValue = std::variant<std::string, uint16_t>;
using DataRecord = std::vector<ControlValue>;

class DataControl {
  public:
    virtual ~DataControl() = default;
    virtual ControlValue Value() const = 0;
    // A value of the other kind leaves the control as it is.
    virtual void SetValue(const ControlValue& value) = 0;
};

}  // namespace atrel
