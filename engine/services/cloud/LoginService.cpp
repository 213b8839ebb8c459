/*
 * Logs a user in, and separately a device, by posting JSON to the cloud's login address and
 * holding the returned tokens in one shared LoginState. Init must have completed before a social
 * login: it loads the token file that an earlier run sealed, and a login after that replaces user
 * and token and seals them again. The device sign-in needs no Init and touches neither the social
 * user nor the file. Results found without a request go through Finish, which defers them; results
 * of a request are given from its completion.
 */
#include "engine/services/cloud/LoginService.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Module.h"
#include "engine/io/AtomicFile.h"
#include "engine/net/Http.h"
#include "engine/services/cloud/CloudLater.h"
#include "engine/services/cloud/CloudSettings.h"
#include "engine/services/cloud/LoginPrompt.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMagic = "LT1";
constexpr size_t kNonce = 12, kTag = 16, kKey = 32;
// 16 << 10 is 16384 bytes, the limit LoginRequest sets on an answer's size.
constexpr int64_t kAnswerBytes = 16 << 10;

// Two independent sets of fields: user, token and running belong to the social login; those
// starting with device belong to the device sign-in. A logout clears the first set only.
struct LoginState final : Module {
  explicit LoginState(App&) {}
  bool initialized = false;
  std::string user;
  std::string token;
  // Logins still to be cancelled and, below, logouts still to be refused; one is used up by each
  // login or logout that it stops.
  int cancels = 0;
  int refusals = 0;
  std::function<void(bool)> onHideUnity;
  // Set while a login's request is in flight; a further login is turned away until the completion
  // resets it.
  std::shared_ptr<HttpRequest> running;
  std::string device;       // whose the device token is
  std::string deviceToken;  // the run's only
  std::shared_ptr<HttpRequest> deviceRunning;
  std::vector<std::function<void(const LoginResult&)>> deviceWaiting;  // asked again while it runs
};

fs::path TokenFile() { return Application::persistentDataPath() / "login_token.bin"; }

// The environment's key as 32 bytes; empty when there is none or it is not 64 hexadecimal digits.
std::string Key() {
  const std::string& hex = CloudSettings::Current().loginKeyHex;
  if (hex.size() != 2 * kKey) return {};
  std::string key;
  // Two digits make one byte, the high one first: "7f" gives 7 * 16 + 15 = 127. A single character
  // outside the hexadecimal digits rejects the whole key, so callers get 32 bytes or nothing.
  for (size_t i = 0; i < hex.size(); i += 2) {
    auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
    const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return {};
    key += static_cast<char>(hi * 16 + lo);
  }
  return key;
}

// AES-256-GCM; the file's magic is the additional data, so another format never opens as this one.
bool Seal(const std::string& key, const std::string& plain, std::string& out) {
  unsigned char nonce[kNonce];
  // Each sealing draws a fresh nonce, because GCM loses its protection when a nonce is used twice
  // with the same key. It need not be secret and is stored in the file.
  if (RAND_bytes(nonce, kNonce) != 1) return false;
  // GCM does not pad, so the cipher text is exactly as long as the plain text.
  std::string cipher(plain.size(), '\0');
  unsigned char tag[kTag];
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int n = 0, m = 0;
  // The order matters: the update without an output buffer feeds the magic in as additional data,
  // the next one encrypts, and the tag can be read only after the final step. The && chain stops
  // at the first failure, a null context included.
  const bool ok =
      ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char*>(key.data()), nonce) == 1 &&
      EVP_EncryptUpdate(ctx, nullptr, &n, reinterpret_cast<const unsigned char*>(kMagic.data()), static_cast<int>(kMagic.size())) == 1 &&
      EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(cipher.data()), &n,
                        reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size())) == 1 &&
      EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(cipher.data()) + n, &m) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTag, tag) == 1;
  EVP_CIPHER_CTX_free(ctx);
  if (!ok) return false;
  // Layout: magic at 0, nonce at 3, tag at 15, cipher text from 31 on. Open cuts the file at the
  // same offsets, so both must change together.
  out = std::string(kMagic) + std::string(reinterpret_cast<char*>(nonce), kNonce) + std::string(reinterpret_cast<char*>(tag), kTag) + cipher;
  return true;
}

// The reverse of Seal. It writes into `plain` before the tag has been checked, so on false the
// caller must not use what is in there.
bool Open(const std::string& key, const std::string& sealed, std::string& plain) {
  // The shortest sealed text is 3 + 12 + 16 = 31 bytes; checking that first keeps the nonce and
  // the substr offsets below within the string.
  if (sealed.size() < kMagic.size() + kNonce + kTag || !sealed.starts_with(kMagic)) return false;
  const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.data() + kMagic.size());
  std::string tag = sealed.substr(kMagic.size() + kNonce, kTag);
  const std::string cipher = sealed.substr(kMagic.size() + kNonce + kTag);
  plain.assign(cipher.size(), '\0');
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int n = 0, m = 0;
  // The tag has to be set before the final step, since that is the step that compares it; a wrong
  // key, a changed byte or another magic all fail there.
  const bool ok =
      ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char*>(key.data()), nonce) == 1 &&
      EVP_DecryptUpdate(ctx, nullptr, &n, reinterpret_cast<const unsigned char*>(kMagic.data()), static_cast<int>(kMagic.size())) == 1 &&
      EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain.data()), &n,
                        reinterpret_cast<const unsigned char*>(cipher.data()), static_cast<int>(cipher.size())) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTag, tag.data()) == 1 &&
      EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(plain.data()) + n, &m) == 1;
  EVP_CIPHER_CTX_free(ctx);
  return ok;
}

// Failing to write is only a warning: the login in memory stands, it just does not reach the next
// run.
void Keep(const LoginState& s) {
  const std::string key = Key();
  if (key.empty()) return;  // no key: the login lasts for the run
  std::string sealed, error;
  // Write does not run when sealing failed, so `error` is still empty then and the warning names
  // the sealing instead.
  if (!Seal(key, nlohmann::json{{"user", s.user}, {"token", s.token}}.dump(), sealed) ||
      !AtomicFile::Write(TokenFile(), sealed, &error))
    Log::Warning("LoginService: cannot keep the login for the next run: " + (error.empty() ? "sealing failed" : error));
}

// Changes the state only when the whole file proves good; a missing key or file returns silently,
// as that is the ordinary logged-out start.
void LoadKept(LoginState& s) {
  std::error_code ec;
  const std::string key = Key();
  if (key.empty() || !fs::exists(TokenFile(), ec)) return;
  std::ifstream in(TokenFile(), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::string plain;
  // With exceptions off, a bad text parses to a discarded value, which is not an object. So a
  // failed opening and bad JSON both end in the one warning below.
  const nlohmann::json kept = Open(key, bytes.str(), plain) ? nlohmann::json::parse(plain, nullptr, false) : nlohmann::json();
  if (!kept.is_object() || !kept.contains("user") || !kept["user"].is_string() || !kept.contains("token") ||
      !kept["token"].is_string()) {
    Log::Warning("LoginService: the kept login cannot be opened (another key, or a damaged file); logged out");
    return;
  }
  // Both fields were checked before either is set, so a user without a token cannot come out of a
  // half-good file.
  s.user = kept["user"].get<std::string>();
  s.token = kept["token"].get<std::string>();
}

// Defers the result so that a caller never hears it inside its own call, even when the outcome is
// known at once. An error text is logged, a cancel's too; an empty `done` is allowed.
void Finish(std::function<void(const LoginResult&)> done, LoginResult result) {
  if (!result.error.empty()) Log::Warning("LoginService: " + result.error);
  CloudLater(0, [done = std::move(done), result = std::move(result)] {
    if (done) done(result);
  });
}

// A login's POST of `body` to the cloud's own address, its peer checked.
HttpOptions LoginRequest(const nlohmann::json& body) {
  HttpOptions o;
  o.method = HttpOptions::Method::Post;
  o.headers = {{"Content-Type", "application/json"}};
  o.body = body.dump();
  o.httpsOnly = true;
  // With no redirects followed, the body goes to the configured address and is not carried on to
  // another one.
  o.maxRedirects = 0;
  o.maxBytes = kAnswerBytes;
  o.caFile = CloudSettings::Current().authorityFile;
  return o;
}

// Posts the user and the wanted permissions. State changes only on a usable answer, so a failed
// attempt leaves an earlier login as it was.
void LogInAs(const std::string& user, std::vector<std::string> permissions, std::function<void(const LoginResult&)> done) {
  const std::string url = CloudSettings::Current().LoginUrl();
  if (url.empty()) return Finish(std::move(done), {false, "no cloud store configured to log in at"});
  const nlohmann::json body = {{"user", user}, {"scope", permissions}};
  // This relies on the completion running after Send has returned; otherwise the assignment would
  // put a finished request back and block later logins.
  Use<LoginState>().running = Http::Send(url, LoginRequest(body), [done = std::move(done), url](HttpRequest& r) {
    LoginState& s = Use<LoginState>();
    // Cleared before any result is given, so that `done` may start the next login.
    s.running.reset();
    auto fail = [&](std::string why) {
      Log::Warning("LoginService: " + why);
      done({false, std::move(why)});
    };
    if (!r.error().empty()) return fail("Cannot log in at " + url + ": " + CloudSettings::Explained(r.error()));
    const nlohmann::json answer = nlohmann::json::parse(r.text(), nullptr, false);
    const bool whole = answer.is_object() && answer.contains("token") && answer["token"].is_string() &&
                       answer.contains("user") && answer["user"].is_string();
    const std::string token = whole ? answer["token"].get<std::string>() : std::string();
    // A missing field, a wrong type and bad JSON all arrive here as an empty token. 512 characters
    // still pass, 513 do not.
    if (token.empty() || token.size() > 512) return fail("The login at " + url + " answered no usable token");
    s.user = answer["user"].get<std::string>();  // the service's word for whose token it is
    s.token = token;
    Keep(s);
    done({});
  });
}

}  // namespace

bool LoginService::IsInitialized() { return Use<LoginState>().initialized; }

void LoginService::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
  LoginState& s = Use<LoginState>();
  s.onHideUnity = std::move(onHideUnity);
  CloudLater(0, [onInitComplete = std::move(onInitComplete)] {
    LoginState& s = Use<LoginState>();
    // The file is read on the first Init only; a later one still calls back but leaves the current
    // login alone.
    if (!s.initialized) {
      LoadKept(s);
      s.initialized = true;
    }
    if (onInitComplete) onInitComplete();
  });
}

void LoginService::LogInWithReadPermissions(std::vector<std::string> permissions,
                                             std::function<void(const LoginResult&)> done) {
  LoginState& s = Use<LoginState>();
  if (!s.initialized) return Finish(std::move(done), {false, "the login service is not initialised"});
  if (s.running) return Finish(std::move(done), {false, "a login is already running"});
  // Counted down only after the two checks above, so a login refused by them does not use up a
  // planned cancel.
  if (s.cancels > 0) {
    --s.cancels;
    return Finish(std::move(done), {true, "the player cancelled the login"});
  }
  // The configured identity comes before the headless check, so a headless run can log in as long
  // as it has one.
  if (const std::string& user = CloudSettings::Current().socialUser; !user.empty())
    return LogInAs(user, std::move(permissions), std::move(done));
  if (Application::isHeadless())
    return Finish(std::move(done), {false, "no identity to log in as (set --social-user, or socialUser in cloud_settings.json)"});
  // `running` is still null while the prompt is open, so a second login gets this far too, and Ask
  // then cancels the first. The lambda is mutable because it moves its captures on.
  LoginPrompt::Ask([permissions = std::move(permissions), done = std::move(done)](const std::string& user) mutable {
    if (user.empty()) return Finish(std::move(done), {true, "the player cancelled the login"});
    LogInAs(user, std::move(permissions), std::move(done));
  });
}

// The token alone decides; CurrentUserId follows it.
bool LoginService::IsLoggedIn() { return !Use<LoginState>().token.empty(); }

std::string LoginService::CurrentUserId() { return IsLoggedIn() ? Use<LoginState>().user : std::string(); }

void LoginService::LogOut() {
  LoginState& s = Use<LoginState>();
  // A refused logout returns before anything is cleared, so both the login in memory and the kept
  // file survive.
  if (s.refusals > 0) {
    --s.refusals;
    Log::Warning("LoginService: the logout was refused");
    return;
  }
  s.user.clear();
  s.token.clear();
  std::error_code ec;
  // The error_code overload does not throw, and a file that was never written is no problem.
  fs::remove(TokenFile(), ec);
}

std::string LoginService::AccessToken() { return Use<LoginState>().token; }

// Answers from the held token, joins a running sign-in for the same device, refuses while another
// device's runs, or starts a request. Two calls for "dev_9" in a row thus send one request and get
// two answers.
void LoginService::SignInDevice(const std::string& deviceId, std::function<void(const LoginResult&)> done) {
  LoginState& s = Use<LoginState>();
  if (!s.deviceToken.empty() && s.device == deviceId) return Finish(std::move(done), {});
  if (s.deviceRunning && s.device == deviceId) {
    s.deviceWaiting.push_back(std::move(done));
    return;
  }
  if (s.deviceRunning) return Finish(std::move(done), {false, "a device sign-in for another device is running"});
  const std::string login = CloudSettings::Current().LoginUrl();
  if (login.empty()) return Finish(std::move(done), {false, "no cloud store configured to sign in at"});
  const std::string url = login + "/device";
  // Device and token change together: the old token is dropped before the request goes out, so
  // DeviceToken cannot return one device's token under another's id.
  s.device = deviceId;
  s.deviceToken.clear();
  s.deviceWaiting.push_back(std::move(done));
  s.deviceRunning = Http::Send(url, LoginRequest(nlohmann::json{{"device", deviceId}}), [url, deviceId](HttpRequest& r) {
    LoginState& s = Use<LoginState>();
    s.deviceRunning.reset();
    // The list is moved to a local first, so a callback that signs in again does not change the
    // list being walked.
    auto waiting = std::move(s.deviceWaiting);
    s.deviceWaiting.clear();
    auto done = [&waiting](const LoginResult& result) {
      for (auto& call : waiting)
        if (call) call(result);
    };
    auto fail = [&](std::string why) {
      Log::Warning("LoginService: " + why);
      done({false, std::move(why)});
    };
    if (!r.error().empty()) return fail("Cannot sign the device in at " + url + ": " + CloudSettings::Explained(r.error()));
    const nlohmann::json answer = nlohmann::json::parse(r.text(), nullptr, false);
    // The answer must also name the device asked for; a token for another id counts as unusable.
    const bool whole = answer.is_object() && answer.contains("token") && answer["token"].is_string() &&
                       answer.value("device", "") == deviceId;
    const std::string token = whole ? answer["token"].get<std::string>() : std::string();
    if (token.empty() || token.size() > 512) return fail("The device sign-in at " + url + " answered no usable token");
    if (s.device != deviceId) return fail("The device sign-in for another device ended first");
    s.deviceToken = token;
    done({});
  });
}

std::string LoginService::DeviceToken() { return Use<LoginState>().deviceToken; }

// Sets the count rather than adding to it, so 0 takes back cancels that are still due.
void LoginService::CancelLogins(int count) { Use<LoginState>().cancels = count; }
void LoginService::RefuseLogouts(int count) { Use<LoginState>().refusals = count; }

}  // namespace engine
