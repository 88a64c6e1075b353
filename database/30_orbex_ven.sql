-- Schema ORBEX_VEN: order categories, export layouts and entities.
CREATE SCHEMA orbex_ven;

CREATE TABLE orbex_ven.categoria_pedido (
  sequencial_categoria_pedido numeric PRIMARY KEY,
  descricao                   varchar2(100) NOT NULL,
  ativa                       numeric(1) NOT NULL DEFAULT 1 CHECK (ativa IN (0, 1))
);

CREATE TABLE orbex_ven.layout_exp (
  id_layout_exp numeric PRIMARY KEY,
  descricao     varchar2(100) NOT NULL,
  ativo         numeric(1) NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);

CREATE TABLE orbex_ven.entidade (
  id_entidade  numeric PRIMARY KEY,
  razao_social varchar2(100) NOT NULL,
  cnpj_cpf     varchar2(18),
  uf           varchar2(2),
  ativa        numeric(1) NOT NULL DEFAULT 1 CHECK (ativa IN (0, 1))
);
