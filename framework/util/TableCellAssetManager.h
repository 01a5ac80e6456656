#pragma once
// The persistent holder of the recycled table views' three cell templates
// (object template names, set by the scene). The latest one to wake is the
// Instance and survives scene loads; it is null when none exists or once it
// is destroyed. Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <string>
#include <string_view>

namespace Orvel {

class TableCellAssetManager : public Engine::Component {
public:
    // The table view types, by their numbers.
    enum class TableViewType { Default = 0, Subtitle = 1, StyleValue1 = 2 };

    std::string TableCellDefaultTemplate;
    std::string TableCellSubtitleTemplate;
    std::string TableCellStyleValue1Template;

    static TableCellAssetManager* Instance() { return instance_.get(); }

    // The template of a table view type; empty for a type it does not know.
    const std::string& TemplateFor(TableViewType type) const;

    void Awake() override;
    std::string TypeName() const override { return "TableCellAssetManager"; }

private:
    static inline Engine::ObjectRef<TableCellAssetManager> instance_;
};

}  // namespace Orvel
