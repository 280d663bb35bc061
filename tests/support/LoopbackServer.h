// A web server on 127.0.0.1 that answers every connection with a small page and counts them:
// the tests of the preview browser see through it whether a page made any request.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

// Binding with a zeroed port lets the system choose a free port, which getsockname reads back into
// m_port.
class LoopbackServer {
 public:
  LoopbackServer() {
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    ::listen(m_socket, 16);
    // The serving thread starts only after listen, so connections made right away are queued.
    m_thread = std::thread([this] { Serve(); });
  }
  // Serve checks m_stop after each 20 ms poll, so join waits about one poll at most.
  ~LoopbackServer() {
    m_stop = true;
    m_thread.join();
    ::close(m_socket);
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
  }
  int Requests() const { return m_requests.load(); }

 private:
  void Serve() {
    while (!m_stop) {
      pollfd waiting{m_socket, POLLIN, 0};
      // A poll timeout or error just loops, so a stop request is noticed within 20 ms.
      if (::poll(&waiting, 1, 20) <= 0) continue;
      const int client = ::accept(m_socket, nullptr, nullptr);
      if (client < 0) continue;
      // The connection is counted at accept, before anything is read, so a connection that sends
      // nothing still counts.
      ++m_requests;
      char request[4096];
      // Only one receive is made, and its contents are ignored.
      [[maybe_unused]] const ssize_t ignored = ::recv(client, request, sizeof request, 0);
      // A fixed HTTP/1.0 reply is sent whose two-byte body is "ok", after which the connection is
      // closed.
      const std::string response =
          "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: 2\r\n\r\nok";
      [[maybe_unused]] const ssize_t sent = ::send(client, response.data(), response.size(), 0);
      ::close(client);
    }
  }

  int m_socket = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_requests{0};
  std::thread m_thread;
};
