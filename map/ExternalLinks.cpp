/*
 * Builds mail and web links from the running engine's settings and hands them to the platform's
 * opener. A builder reads its settings one after another and returns an empty string at the first
 * missing one, so a single line is logged. Open refuses such an empty link without a notice. Text
 * that joins a query goes through MyEscapeURL first, while the mail address and the store host are
 * used as they stand.
 */
#include "map/ExternalLinks.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/UrlOpener.h"
#include "map/NoticePanel.h"
#include "presentation/BaseUIAnimation.h"

namespace ExternalLinks {

namespace {

// A setting the link needs; empty (logged) when it is not there.
std::string setting(std::string_view key) {
    engine::Engine* running = engine::Engine::tryGet();
    std::string value = running ? running->settings().getString(key) : std::string();
    if (value.empty()) engine::Log::error("ExternalLinks: the setting \"", key, "\" is missing; no link opens");
    return value;
}

}  // namespace

std::string MyEscapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // Where char is signed, a byte above 127 is negative, and without this cast the shift
        // below would index outside kHex. The two UTF-8 bytes C3 A9 come out as "%C3%A9".
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '-' ||
                           u == '_' || u == '.';
        if (plain) {
            out.push_back(c);
        } else if (u == ' ') {
            out += "%20";  // the form's "+", as the mail programs read it
        } else {
            out.push_back('%');
            out.push_back(kHex[u >> 4]);
            out.push_back(kHex[u & 0xF]);
        }
    }
    return out;
}

std::string SupportMailLink() {
    const std::string address = setting("links.supportMail");
    if (address.empty()) return {};
    const std::string title = setting("links.productTitle");
    if (title.empty()) return {};
    // Stays in use when the text service is not there or its cell is empty, so the mail has a
    // subject either way.
    std::string subject = title + " Support Mail";
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) {
        const std::string cell = service->GetLanguage("SettingsMailSubject");
        if (!cell.empty()) subject = BaseUIAnimation::TransformText(cell, title);
    }
    // The dashes pass MyEscapeURL unchanged; the line end becomes "%0D%0A".
    const std::string body = std::string(32, '-') + "\r\n";
    return "mailto:" + address + "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(body);
}

std::string SubscriptionLink() {
    const std::string host = setting("links.storeHost");
    if (host.empty()) return {};
    const std::string product = setting("links.subscriptionProduct");
    if (product.empty()) return {};
    const std::string package = setting("store.packageName");
    if (package.empty()) return {};
    return "https://" + host + "/store/account/subscriptions?sku=" + MyEscapeURL(product) +
           "&package=" + MyEscapeURL(package);
}

std::string StorePageLink() { return setting("links.storePage"); }

std::string AddressOf(const std::string& link) {
    constexpr std::string_view kMail = "mailto:";
    // With '?' at index 20 this takes 20 - 7 = 13 characters. Without one, find returns npos, and
    // npos - 7 is still far past the end, so substr takes the whole rest.
    if (link.rfind(kMail, 0) == 0) return link.substr(kMail.size(), link.find('?') - kMail.size());
    return link;
}

bool Open(const std::string& link) {
    engine::Engine* running = engine::Engine::tryGet();
    if (link.empty() || !running) return false;
    if (engine::UrlOpener::of(*running).open(link)) return true;
    // Only the log would know: the player is told, with the address to use by hand.
    NoticePanel::TellLinkNotOpened(AddressOf(link));
    return false;
}

}  // namespace ExternalLinks
