// Opens an acceptor on an endpoint and starts listening: the server's port
// and the web port open the same way.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/system/error_code.hpp>

namespace rvsimd {

// Opens, binds (reusing the address) and listens; the first failure, or none.
boost::system::error_code Listen(boost::asio::ip::tcp::acceptor& acceptor,
                                 const boost::asio::ip::tcp::endpoint& endpoint);

}  // namespace rvsimd
