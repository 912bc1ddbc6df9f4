#pragma once
// The links the map's panels open through the platform's URL opener: the
// support mail, the game's store page and the store's subscription page. Their
// addresses come from the settings ("links.*", the application id from
// "store.packageName"); with one missing, nothing opens and one line is logged.
#include <string>
#include <string_view>

namespace ExternalLinks {

// Form-escapes the text (spaces become "+", every other byte but letters,
// digits and "-_." becomes %XX), then writes every "+" as "%20".
std::string MyEscapeURL(std::string_view text);

// The support mail link: the address, the subject of the text key
// "SettingsMailSubject" with the product title in it, a body of 32 dashes.
// Empty when a setting is missing.
std::string SupportMailLink();
// The store's subscription-management page of the monthly pass; empty when a setting is missing.
std::string SubscriptionLink();
// The game's page in the store; empty when the setting is missing.
std::string StorePageLink();

// What a player can use by hand: the mail address of a "mailto:" link, else the link.
std::string AddressOf(const std::string& link);

// Opens the link through the platform's opener; an empty link opens nothing.
// When no program takes it, the notice tells the player and shows the address.
bool Open(const std::string& link);

}  // namespace ExternalLinks
