#include "services/more_apps/http_get.h"

#include <curl/curl.h>

#include <memory>
#include <optional>
#include <string_view>

#include "services/more_apps/fetch_failure.h"

namespace phom::more_apps {

namespace {

struct Transfer {
  std::string body;
  std::size_t maxBytes;
  bool tooLarge = false;
  // Of the response now arriving: redirects each bring their own headers.
  std::size_t headerBytes = 0;
  bool headerTooLarge = false;
  bool bodyStarted = false;
};

std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  transfer.bodyStarted = true;
  if (bytes > transfer.maxBytes - transfer.body.size()) {
    transfer.tooLarge = true;
    return 0;  // anything but `bytes` ends the transfer with CURLE_WRITE_ERROR
  }
  transfer.body.append(data, bytes);
  return bytes;
}

// libcurl hands each header line over whole, every response starting with its status line.
std::size_t Header(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (std::string_view(data, bytes).starts_with("HTTP/")) {
    transfer.headerBytes = 0;
    transfer.bodyStarted = false;
  }
  transfer.headerBytes += bytes;
  if (transfer.headerBytes > kMaxHeaderBytes) {
    transfer.headerTooLarge = true;
    return 0;  // as in Write: CURLE_WRITE_ERROR
  }
  return bytes;
}

// The address of the last request made: the first one, or the last redirect's target.
bool LastAddressIsHttp(CURL* easy) {
  const char* effective = nullptr;
  curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective);
  const std::string_view address = effective != nullptr ? effective : "";
  return IsHttpAddress(address);
}

FetchResult FromCurl(CURLcode code, const Transfer& transfer, const FetchLimits& limits,
                     CURL* easy) {
  switch (code) {
    case CURLE_WRITE_ERROR:
    case CURLE_FILESIZE_EXCEEDED:
      if (transfer.headerTooLarge) {
        return Failed(FetchError::kHeaderTooLarge, "response header too large");
      }
      if (code == CURLE_FILESIZE_EXCEEDED || transfer.tooLarge) {
        return Failed(FetchError::kTooLarge,
                      "larger than " + std::to_string(limits.maxBytes) + " bytes");
      }
      break;
    case CURLE_OUT_OF_MEMORY:
      // libcurl refuses a header line past its own limit (100 KB) this way, before the line
      // reaches Header. Memory that truly runs out while a few kilobytes of headers arrive is
      // not worth telling apart.
      if (!transfer.bodyStarted) {
        return Failed(FetchError::kHeaderTooLarge, "response header too large");
      }
      return Failed(FetchError::kTransfer, "out of memory");
    case CURLE_UNSUPPORTED_PROTOCOL:
      // Also libcurl's answer to a reply without a status line (HTTP/0.9) from an http address.
      if (LastAddressIsHttp(easy)) return Failed(FetchError::kBadReply, "not an HTTP reply");
      return Failed(FetchError::kScheme, "not an http or https address");
    case CURLE_WEIRD_SERVER_REPLY:
      return Failed(FetchError::kBadReply, "not an HTTP reply");
    case CURLE_GOT_NOTHING:
      return Failed(FetchError::kBadReply, "an empty reply");
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
      return Failed(FetchError::kTransfer, "the reply broke off");
    case CURLE_URL_MALFORMAT:
      return Failed(FetchError::kBadAddress, "not a valid address");
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
      return Failed(FetchError::kConnect, "no connection");
    case CURLE_OPERATION_TIMEDOUT:
      return Failed(FetchError::kTimeout, "timed out");
    case CURLE_TOO_MANY_REDIRECTS:
      return Failed(FetchError::kRedirects,
                    "more than " + std::to_string(kMaxRedirects) + " redirects");
    default:
      break;
  }
  return Failed(FetchError::kTransfer, curl_easy_strerror(code));
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// Runs the transfer to its end; nullopt when `cancel` ended it. The loop is ours rather than
// curl_easy_perform's, which lets a silent server keep it for up to a second between looks at a
// progress callback: whoever cancels (a scene going away) waits for the transfer to end.
std::optional<CURLcode> Perform(CURL* easy, const std::atomic<bool>* cancel) {
  const std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
  if (!multi || curl_multi_add_handle(multi.get(), easy) != CURLM_OK) return CURLE_FAILED_INIT;
  std::optional<CURLcode> code = CURLE_FAILED_INIT;
  for (;;) {
    int running = 0;
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
    if (running == 0) {
      int queued = 0;
      const CURLMsg* done = curl_multi_info_read(multi.get(), &queued);
      if (done != nullptr && done->msg == CURLMSG_DONE) code = done->data.result;
      break;
    }
    if (cancel != nullptr && cancel->load()) {
      code = std::nullopt;
      break;
    }
    const int wait = static_cast<int>(kCancelLook.count());
    if (curl_multi_poll(multi.get(), nullptr, 0, wait, nullptr) != CURLM_OK) break;
  }
  curl_multi_remove_handle(multi.get(), easy);
  return code;
}

}  // namespace

FetchResult HttpGet(const std::string& url, const FetchLimits& limits,
                    const std::atomic<bool>* cancel) {
  if (url.empty()) return Failed(FetchError::kNoAddress, "no address");
  // Once per process, before the first handle; the C++ static makes it safe from any thread.
  static const CURLcode global = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (global != CURLE_OK) return Failed(FetchError::kTransfer, curl_easy_strerror(global));
  const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  if (!easy) return Failed(FetchError::kTransfer, "cannot start a transfer");

  Transfer transfer{.body = {}, .maxBytes = limits.maxBytes};
  CURL* e = easy.get();
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count()));
  // Refuses an announced oversize body before it starts; the write callback covers the rest.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Write);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, Header);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &transfer);
  // Signals are process-wide; a worker thread must not take them for its timeouts.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "phom");

  const std::optional<CURLcode> code = Perform(e, cancel);
  if (!code) return Failed(FetchError::kCancelled, "cancelled");
  long status = 0;
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
  if (*code != CURLE_OK) {
    FetchResult failed = FromCurl(*code, transfer, limits, e);
    failed.status = status;
    return failed;
  }
  if (status < 200 || status > 299) {
    return Failed(FetchError::kStatus, "HTTP status " + std::to_string(status), status);
  }
  return {FetchError::kNone, status, std::move(transfer.body), {}};
}

}  // namespace phom::more_apps
