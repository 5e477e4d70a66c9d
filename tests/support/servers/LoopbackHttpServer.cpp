/*
 * Runs an HTTP or HTTPS server on a free loopback port in its own thread, passing GET and POST
 * requests for any path to one handler. It also lends handlers and tests a mutex and condition
 * variable, through which they wait for each other and learn that the server is ending.
 */
#include "support/servers/LoopbackHttpServer.h"

#include <stdexcept>

namespace {

std::unique_ptr<httplib::Server> MakeServer(const TestCertificate* tls)
{
    if (!tls)
        return std::make_unique<httplib::Server>();
    auto server = std::make_unique<httplib::SSLServer>(tls->certificate.c_str(), tls->key.c_str());
    if (!server->is_valid())
        throw std::runtime_error("loopback test server: the certificate does not load");
    return server;
}

}

LoopbackHttpServer::LoopbackHttpServer(int threads, Handler handler, const TestCertificate* tls)
    : server_(MakeServer(tls)), scheme_(tls ? "https" : "http")
{
    server_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    // One request per connection, so that nothing keeps a worker waiting for a next one.
    server_->set_keep_alive_max_count(1);
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    // Binding before the thread starts makes the port known to Url as soon as the constructor
    // returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        throw std::runtime_error("loopback test server: no loopback port");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only takes effect once the server runs.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    {
        // Setting the flag under the mutex keeps a handler from missing the wake-up between its
        // check and its sleep.
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    server_->stop();
    // Joining waits for running handlers, so they had to be woken first.
    thread_.join();
}

std::string LoopbackHttpServer::Url(const std::string& path) const
{
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
}

bool LoopbackHttpServer::Wait(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds limit,
    const std::function<bool()>& until)
{
    // A timeout and a met condition both return false; only ending returns true.
    changed_.wait_for(lock, limit, [&] { return ending_ || until(); });
    return ending_;
}

bool LoopbackHttpServer::Await(const std::function<bool()>& until) const
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(5), until);
}
