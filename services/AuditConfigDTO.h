#pragma once
// A remote advert setting: whether adverts may show, and the app versions
// under store review. Nothing in this edition fills or reads it.
#include <string>
#include <vector>

struct AuditConfigDTO {
    int canShowAds = 0;
    std::vector<std::string> auditing_apk_version;
};
