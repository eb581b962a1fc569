// An HTTP server of the test's own on 127.0.0.1 (cpp-httplib on its own threads) that serves
// canned replies by path, a port that refuses connections, and a server of raw bytes.
//
// Replies may be set at any time, from the test thread, while the server runs: they sit under a
// lock, since a request reaches the server through a socket, which ThreadSanitizer does not see
// as an ordering between threads.
#pragma once

#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace phom::testing {

struct Reply {
  enum class Kind {
    kBody,      // status, type and body
    kRedirect,  // a 302 to `location`
    kEndless,   // a chunked body that never ends (64 MiB at most), until the client hangs up
    kDrip,      // a chunked body of one byte every 10 ms for 30 s, until the client hangs up
    kHold,      // waits until the gate opens (120 s at most), then the body
  };
  Kind kind = Kind::kBody;
  int status = 200;
  std::string body;
  std::string type = "application/json";
  std::string location;
  std::vector<std::pair<std::string, std::string>> headers;  // sent besides the usual ones
};

inline Reply Body(std::string body, std::string type = "application/json", int status = 200) {
  Reply reply;
  reply.body = std::move(body);
  reply.type = std::move(type);
  reply.status = status;
  return reply;
}
inline Reply Status(int status, std::string body) {
  return Body(std::move(body), "application/json", status);
}
inline Reply Redirect(std::string location) {
  Reply reply;
  reply.kind = Reply::Kind::kRedirect;
  reply.location = std::move(location);
  return reply;
}
inline Reply Endless() {
  Reply reply;
  reply.kind = Reply::Kind::kEndless;
  return reply;
}
inline Reply Drip() {
  Reply reply;
  reply.kind = Reply::Kind::kDrip;
  return reply;
}
inline Reply Hold(std::string body, std::string type = "application/json") {
  Reply reply = Body(std::move(body), std::move(type));
  reply.kind = Reply::Kind::kHold;
  return reply;
}
inline Reply WithHeader(Reply reply, std::string name, std::string value) {
  reply.headers.emplace_back(std::move(name), std::move(value));
  return reply;
}

class TestServer {
 public:
  TestServer() {
    // A client that hangs up mid-body must not kill the test process.
    ::signal(SIGPIPE, SIG_IGN);
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      Answer(request.path, response);
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop that comes before the accept loop runs would be missed, and the loop never end.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;
  ~TestServer() {
    OpenGate();
    server_.stop();
    thread_.join();
  }

  void Serve(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  void OpenGate() {
    std::lock_guard lock(mutex_);
    gateOpen_ = true;
    gate_.notify_all();
  }
  // Waits (10 s at most) until a request for the path has arrived.
  bool AwaitRequest(const std::string& path) {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::seconds(10),
                             [&] { return requested_.contains(path); });
  }
  // Waits (10 s at most) until at least this many requests are held at the gate at once.
  bool AwaitHeld(int count) {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::seconds(10), [&] { return held_ >= count; });
  }
  // Waits (10 s at most) until no request is held at the gate.
  bool AwaitNoneHeld() {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::seconds(10), [&] { return held_ == 0; });
  }
  // The requests held at the gate now.
  int held() const {
    std::lock_guard lock(mutex_);
    return held_;
  }
  // Whether a client hung up on an endless or dripping body before it reached its end.
  bool clientLeft() const {
    std::lock_guard lock(mutex_);
    return clientLeft_;
  }

 private:
  void Answer(const std::string& path, httplib::Response& response) {
    Reply reply;
    {
      std::unique_lock lock(mutex_);
      requested_.insert(path);
      arrived_.notify_all();
      const auto found = replies_.find(path);
      if (found == replies_.end()) {
        response.status = 404;
        return;
      }
      reply = found->second;
      if (reply.kind == Reply::Kind::kHold) {
        ++held_;
        arrived_.notify_all();
        gate_.wait_for(lock, std::chrono::seconds(120), [this] { return gateOpen_; });
        --held_;
        arrived_.notify_all();
      }
    }
    for (const auto& [name, value] : reply.headers) response.set_header(name, value);
    switch (reply.kind) {
      case Reply::Kind::kRedirect:
        response.set_redirect(reply.location);
        return;
      case Reply::Kind::kEndless:
        response.set_chunked_content_provider(
            reply.type, [this](std::size_t offset, httplib::DataSink& sink) {
              static const std::string chunk(16 * 1024, ' ');
              return offset >= (64u << 20) ? Done(sink) : Write(sink, chunk);
            });
        return;
      case Reply::Kind::kDrip:
        response.set_chunked_content_provider(
            reply.type, [this](std::size_t offset, httplib::DataSink& sink) {
              std::this_thread::sleep_for(std::chrono::milliseconds(10));
              return offset >= 3000 ? Done(sink) : Write(sink, " ");
            });
        return;
      case Reply::Kind::kBody:
      case Reply::Kind::kHold:
        response.status = reply.status;
        response.set_content(reply.body, reply.type);
        return;
    }
  }

  static bool Done(httplib::DataSink& sink) {
    sink.done();
    return true;
  }
  bool Write(httplib::DataSink& sink, const std::string& bytes) {
    if (sink.write(bytes.data(), bytes.size())) return true;
    std::lock_guard lock(mutex_);
    clientLeft_ = true;
    return false;
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable gate_;
  std::condition_variable arrived_;
  std::set<std::string> requested_;
  int held_ = 0;
  bool gateOpen_ = false;
  bool clientLeft_ = false;
  std::map<std::string, Reply> replies_;
};

// Binds the socket to a free port of 127.0.0.1 and answers the port.
inline int BindLoopback(int socket) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

// A port on 127.0.0.1 that is bound but not listening, so a connection to it is refused; held
// for the object's life so no other process takes it meanwhile.
class RefusingPort {
 public:
  RefusingPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) { port_ = BindLoopback(socket_); }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  ~RefusingPort() { ::close(socket_); }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  int socket_;
  int port_ = 0;
};

// A server on 127.0.0.1 that answers every connection with the same bytes, whatever was asked,
// and closes it: a reset (RST) rather than an orderly end with `reset`. For replies no HTTP
// server library would send.
class RawServer {
 public:
  explicit RawServer(std::string answer, bool reset = false)
      : answer_(std::move(answer)), reset_(reset), socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    port_ = BindLoopback(socket_);
    ::listen(socket_, 8);
    thread_ = std::thread([this] { Serve(); });
  }
  RawServer(const RawServer&) = delete;
  RawServer& operator=(const RawServer&) = delete;
  ~RawServer() {
    ::shutdown(socket_, SHUT_RDWR);  // wakes the accept
    thread_.join();
    ::close(socket_);
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  void Serve() {
    for (;;) {
      const int client = ::accept(socket_, nullptr, nullptr);
      if (client < 0) return;
      char request[4096];
      ::recv(client, request, sizeof request, 0);  // one GET fits
      ::send(client, answer_.data(), answer_.size(), MSG_NOSIGNAL);
      if (reset_) {
        const linger now{1, 0};
        ::setsockopt(client, SOL_SOCKET, SO_LINGER, &now, sizeof now);
      }
      ::close(client);
    }
  }

  std::string answer_;
  bool reset_;
  int socket_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace phom::testing
