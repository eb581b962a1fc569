#include "services/more_apps/http_get.h"

#include <curl/curl.h>

#include <memory>

namespace phom::more_apps {

namespace {

struct Transfer {
  std::string body;
  std::size_t maxBytes;
  bool tooLarge = false;
  const std::atomic<bool>* cancel;
};

std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (bytes > transfer.maxBytes - transfer.body.size()) {
    transfer.tooLarge = true;
    return 0;  // anything but `bytes` ends the transfer with CURLE_WRITE_ERROR
  }
  transfer.body.append(data, bytes);
  return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto& transfer = *static_cast<Transfer*>(user);
  return transfer.cancel != nullptr && transfer.cancel->load() ? 1 : 0;
}

FetchResult Failed(FetchError error, std::string reason, long status = 0) {
  return {error, status, {}, std::move(reason)};
}

FetchResult FromCurl(CURLcode code, const Transfer& transfer, const FetchLimits& limits) {
  switch (code) {
    case CURLE_WRITE_ERROR:
    case CURLE_FILESIZE_EXCEEDED:
      if (code == CURLE_FILESIZE_EXCEEDED || transfer.tooLarge) {
        return Failed(FetchError::kTooLarge,
                      "larger than " + std::to_string(limits.maxBytes) + " bytes");
      }
      break;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return Failed(FetchError::kScheme, "not an http or https address");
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
    case CURLE_ABORTED_BY_CALLBACK:
      return Failed(FetchError::kCancelled, "cancelled");
    default:
      break;
  }
  return Failed(FetchError::kTransfer, curl_easy_strerror(code));
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

}  // namespace

FetchResult HttpGet(const std::string& url, const FetchLimits& limits,
                    const std::atomic<bool>* cancel) {
  if (url.empty()) return Failed(FetchError::kNoAddress, "no address");
  // Once per process, before the first handle; the C++ static makes it safe from any thread.
  static const CURLcode global = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (global != CURLE_OK) return Failed(FetchError::kTransfer, curl_easy_strerror(global));
  const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  if (!easy) return Failed(FetchError::kTransfer, "cannot start a transfer");

  Transfer transfer{{}, limits.maxBytes, false, cancel};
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
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, &transfer);
  // Signals are process-wide; a worker thread must not take them for its timeouts.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "phom");

  const CURLcode code = curl_easy_perform(e);
  long status = 0;
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
  if (code != CURLE_OK) {
    FetchResult failed = FromCurl(code, transfer, limits);
    failed.status = status;
    return failed;
  }
  if (status < 200 || status > 299) {
    return Failed(FetchError::kStatus, "HTTP status " + std::to_string(status), status);
  }
  return {FetchError::kNone, status, std::move(transfer.body), {}};
}

}  // namespace phom::more_apps
