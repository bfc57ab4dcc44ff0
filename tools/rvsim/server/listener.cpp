/*
 * Opens the acceptor, sets address reuse, binds and listens, in that order. It stops at the first
 * step that fails and returns that error; an empty error_code means it is listening.
 */
#include "server/listener.h"

#include <boost/asio/socket_base.hpp>

namespace rvsimd {

boost::system::error_code Listen(boost::asio::ip::tcp::acceptor& acceptor,
                                 const boost::asio::ip::tcp::endpoint& endpoint) {
  using boost::asio::ip::tcp;
  boost::system::error_code failure;
  acceptor.open(endpoint.protocol(), failure);
  if (!failure) acceptor.set_option(tcp::acceptor::reuse_address(true), failure);
  if (!failure) acceptor.bind(endpoint, failure);
  if (!failure) acceptor.listen(boost::asio::socket_base::max_listen_connections, failure);
  return failure;
}

}  // namespace rvsimd
