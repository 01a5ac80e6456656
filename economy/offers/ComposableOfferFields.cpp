/*
 * Returns a stored list as it is, or an empty array.
 */
#include "economy/offers/ComposableOfferFields.h"

Engine::Json SpecialOfferScheduleFilter::List(std::string_view key) const
{
    const Engine::Json* value = Item(key);
    return value ? *value : Engine::Json::array();
}
