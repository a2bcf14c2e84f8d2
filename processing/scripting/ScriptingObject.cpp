/*
 * Provides the native members that scripts reach through zelk3. Push builds an object of fourteen
 * C functions, each tagged with its member index as magic and holding a pointer to this object
 * under a hidden key. Dispatch recovers both, and Call answers the member from the page's URL,
 * document and data fields. Link, domain and command requests are passed on to ScriptActions. The
 * object must outlive any heap holding these pointers.
 */
#include "processing/scripting/ScriptingObject.h"

#include "foundation/UrlHelpers.h"
#include "foundation/UrlHistory.h"
#include "platform/Locale.h"
#include "processing/FoundLinkItem.h"
#include "processing/scripting/DuktapeText.h"

#include <array>

namespace {

// These values are both indices into kMembers and each function's magic, so the enum and kMembers
// must list members in the same order.
enum Member
{
    kDataField,
    kUrl,
    kDocument,
    kUrlDomain,
    kUrlDocument,
    kAddLinkToQueue,
    kAddDomainToIgnoreList,
    kStopProcessCurrentDomain,
    kGetEmailDomain,
    kGetEmailUser,
    kStop,
    kPause,
    kApprove,
    kStart,
};

struct MemberName
{
    const char* name;
    // The fixed argument count given to Duktape: missing arguments read as undefined, and extra
    // ones are dropped.
    duk_idx_t arguments;
};

// In the order of the members above; names in lower case, as the prelude
// looks them up.
constexpr std::array<MemberName, 14> kMembers{{
    {"datafield", 1},
    {"url", 0},
    {"document", 0},
    {"urldomain", 0},
    {"urldocument", 0},
    {"addlinktoqueue", 1},
    {"adddomaintoignorelist", 2},
    {"stopprocesscurrentdomain", 0},
    {"getemaildomain", 1},
    {"getemailuser", 1},
    {"stop", 0},
    {"pause", 0},
    {"approve", 0},
    {"start", 0},
}};

constexpr std::uint32_t kCommandStart = 329;
constexpr std::uint32_t kCommandPause = 330;
constexpr std::uint32_t kCommandStop = 331;

// The pointer is stored under a hidden symbol, which script code cannot name or read.
constexpr char kSelf[] = DUK_HIDDEN_SYMBOL("self");

// A text argument: missing or undefined is "", null is refused.
std::wstring TextArgument(duk_context* ctx, duk_idx_t index)
{
    if (duk_is_undefined(ctx, index))
        return {};
    // duk_type_error throws and does not return, so a null argument ends the call with a
    // TypeError.
    if (duk_is_null(ctx, index))
        (void)duk_type_error(ctx, "a text is expected, not null");
    return ToText(ctx, index);
}

// The schemes a page may lead to through a script: the web, plus what the
// page could reach itself (a local page: files; a program-made page: the
// program's own pseudo-URLs).
bool IsWebUrl(std::wstring_view url)
{
    std::wstring scheme;
    // A URL from which no scheme can be taken counts as not web.
    if (!GetUrlScheme(url, scheme))
        return false;
    scheme = platform::ToLower(scheme);
    return scheme == L"http" || scheme == L"https";
}

} // namespace

void ScriptingObject::Push(duk_context* ctx)
{
    duk_push_object(ctx);
    for (std::size_t i = 0; i < kMembers.size(); ++i) {
        duk_push_c_function(ctx, &ScriptingObject::Dispatch, kMembers[i].arguments);
        // The magic is the member's index, which Dispatch reads back to choose the case in Call.
        duk_set_magic(ctx, -1, static_cast<duk_int_t>(i));
        duk_push_pointer(ctx, this);
        duk_put_prop_string(ctx, -2, kSelf);
        duk_put_prop_string(ctx, -2, kMembers[i].name);
    }
}

duk_ret_t ScriptingObject::Dispatch(duk_context* ctx)
{
    duk_push_current_function(ctx);
    const int member = duk_get_current_magic(ctx);
    duk_get_prop_string(ctx, -1, kSelf);
    auto* self = static_cast<ScriptingObject*>(duk_get_pointer(ctx, -1));
    duk_pop_2(ctx);
    if (!self)
        return DUK_RET_ERROR;
    return self->Call(ctx, member);
}

duk_ret_t ScriptingObject::Call(duk_context* ctx, int member)
{
    switch (member) {
    case kDataField: {
        // The index is coerced to a 32-bit integer, so "2" or 2.7 both ask for field 2. With no
        // fields set, the answer is "".
        const int index = duk_to_int32(ctx, 0);
        PushText(ctx, m_fields ? FieldText(*m_fields, index) : std::wstring());
        return 1;
    }
    case kUrl:
        PushText(ctx, m_url);
        return 1;
    case kDocument:
        PushText(ctx, m_document);
        return 1;
    case kUrlDomain: {
        std::wstring host;
        GetUrlHost(m_url, host);
        PushText(ctx, host);
        return 1;
    }
    case kUrlDocument:
        PushText(ctx, GetUrlPath(m_url));
        return 1;
    case kAddLinkToQueue:
        duk_push_int(ctx, AddLinkToQueue(TextArgument(ctx, 0)));
        return 1;
    case kAddDomainToIgnoreList:
        (void)duk_to_int32(ctx, 1); // the level is accepted and not used
        duk_push_int(ctx, AddDomainToIgnoreList(TextArgument(ctx, 0)));
        return 1;
    case kStopProcessCurrentDomain:
        // This passes the raw page URL, whereas the script-facing AddDomainToIgnoreList normalises
        // its argument first.
        if (!m_url.empty())
            m_actions.AddDomainToIgnoreList(m_url);
        return 0;
    case kGetEmailDomain: {
        const std::wstring email = TextArgument(ctx, 0);
        const std::size_t at = email.find(L'@');
        // The text is split at the first '@': "a@b@c" gives domain "b@c" and user "a". With no
        // '@', both answers are "".
        PushText(ctx, at == std::wstring::npos ? std::wstring() : email.substr(at + 1));
        return 1;
    }
    case kGetEmailUser: {
        const std::wstring email = TextArgument(ctx, 0);
        const std::size_t at = email.find(L'@');
        PushText(ctx, at == std::wstring::npos ? std::wstring() : email.substr(0, at));
        return 1;
    }
    case kStop:
        m_actions.DoCommand(kCommandStop);
        return 0;
    case kPause:
        m_actions.DoCommand(kCommandPause);
        return 0;
    case kApprove:
        // Approve only sets a flag; it neither ends the script nor calls the actions.
        m_approved = true;
        return 0;
    case kStart:
        m_actions.DoCommand(kCommandStart);
        return 0;
    default:
        return DUK_RET_ERROR;
    }
}

// The link counts as one found on the current page: resolved against its
// URL, refused where the page itself could not lead (see IsWebUrl), at most
// 2084 characters, and without a user name or password.
int ScriptingObject::AddLinkToQueue(const std::wstring& link)
{
    if (link.empty())
        return 0;
    ZK_JOB page;
    page.url = m_url;
    auto item = std::make_unique<ZK_JOB>();
    if (!BuildFoundLinkItem(page, link, m_url, *item))
        return 0;
    // When the page has a URL that is not http or https, a script may queue a link of any scheme.
    // A web page, or an empty page URL, allows only http and https links.
    const bool localOrProgramPage = !m_url.empty() && !IsWebUrl(m_url);
    if (!IsWebUrl(item->url) && !localOrProgramPage)
        return 0;
    item->url = UrlHistory::WithoutUserInfo(item->url);
    // With the base ScriptActions nothing is ever taken, so this answers 0.
    return m_actions.AddLinkToQueue(item) ? 1 : 0;
}

int ScriptingObject::AddDomainToIgnoreList(const std::wstring& domain)
{
    std::wstring url = platform::ToLower(platform::Trim(domain));
    if (url.empty())
        return 0;
    if (url.find(L"http://") == std::wstring::npos && url.find(L"https://") == std::wstring::npos &&
        url.find(L"ftp://") == std::wstring::npos)
        url.insert(0, L"http://");
    m_actions.AddDomainToIgnoreList(url);
    return 1;
}
