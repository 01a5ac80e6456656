/*
 * Maps a table view type to its scene-set template name and makes the latest holder to wake the
 * shared instance.
 */
#include "framework/util/TableCellAssetManager.h"

#include "platform/engine/GameObject.h"

namespace Orvel {

const std::string& TableCellAssetManager::TemplateFor(TableViewType type) const
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    switch (type) {
    case TableViewType::Default: return TableCellDefaultTemplate;
    case TableViewType::Subtitle: return TableCellSubtitleTemplate;
    case TableViewType::StyleValue1: return TableCellStyleValue1Template;
    }
    return none;
}

void TableCellAssetManager::Awake()
{
    instance_ = this;
    Engine::DontDestroyOnLoad(gameObject());
}

}  // namespace Orvel
